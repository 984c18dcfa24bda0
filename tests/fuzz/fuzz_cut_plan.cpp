// Any bytes as a cut plan request, as a program or a page might send them,
// to the plan and to the page's window (a stock row, the window's plan
// drawn): never a crash or a hang, and the answer is always what was asked
// or an error.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "web/cut_plan_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view request(reinterpret_cast<const char*>(data), size);
    const std::string plan = web::cutPlanJson(request);
    const std::string row = web::stockRowJson(request);
    const std::string drawn = web::cutSheetsJson(request);
    if ((!plan.starts_with("{\"sheets\": [") && !plan.starts_with("{\"error\": \"")) ||
        (!row.starts_with("{\"line\": \"") && !row.starts_with("{\"error\": \"")) ||
        !drawn.starts_with("{\"error\": \"")) {
        std::abort();
    }
    return 0;
}
