// Any bytes as a cut plan request, as a program or a page might send them:
// never a crash or a hang, and the answer is always a plan or an error.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "web/cut_plan_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string answer =
        web::cutPlanJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!answer.starts_with("{\"sheets\": [") && !answer.starts_with("{\"error\": \"")) {
        std::abort();
    }
    return 0;
}
