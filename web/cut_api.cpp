// The cut planner, a module of its own that the page loads only when 开料图
// first opens: a visit that only computes the estimate downloads no more. It
// answers the engine's own request for a plan, through quillmere_call as the
// engine's (the request as UTF-8 bytes with their length):
//   "cutPlan\tJSON"   the plan (cut_plan_json.h), or {"error": what is wrong}
//   "stockRow\tJSON"  a stock row as typed: its line, or the box's message
//   "cutSheets\tJSON" the window's plan drawn (cut_plan_json.h)
// and null for any other request. Nothing thrown leaves it
// (bridge_answer.h); the answer stays valid until the next call.
#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

#include "web/bridge_answer.h"
#include "web/cut_plan_json.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* quillmere_call(const char* request, int length) {
    static std::string last;
    return web::bridgeAnswer(last, [&]() -> std::string {
        const std::string_view asked(request, static_cast<std::size_t>(length));
        const auto tab = asked.find('\t');
        const std::string_view verb = asked.substr(0, tab);
        const std::string_view json = tab == std::string_view::npos ? "" : asked.substr(tab + 1);
        if (tab == std::string_view::npos) {
            return "null";
        }
        if (verb == "cutPlan") {
            return web::cutPlanJson(json);
        }
        if (verb == "stockRow") {
            return web::stockRowJson(json);
        }
        return verb == "cutSheets" ? web::cutSheetsJson(json) : "null";
    });
}
