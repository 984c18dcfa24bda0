// Any bytes as a cut plan request, as a program or a page might send them,
// to the plan and to the page's window (a stock row, the window's plan
// drawn): never a crash or a hang; every answer reads back as JSON of the
// shape asked for; and a request the planner takes gives a plan the
// independent checker finds sound (planned with less work than a plan's, so
// that many inputs are tried: the work bounds the time, not the soundness).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "estimate/run_time_error.h"
#include "tests/cutplan/plan_checker.h"
#include "web/cut_plan_json.h"
#include "web/json_reader.h"

namespace {

using Type = web::JsonValue::Type;

[[noreturn]] void fault() {
    std::abort();
}

// ANSWER as JSON: an object, or the fuzzer stops here.
web::JsonValue objectOf(const std::string& answer) {
    try {
        web::JsonValue value = web::readJson(answer);
        if (value.type == Type::Object) {
            return value;
        }
    } catch (const estimate::RunTimeError&) {
    }
    fault();
}

bool is(const web::JsonValue* value, Type type) {
    return value != nullptr && value->type == type;
}

// An error that says something, or nothing where none is due.
bool errorSays(const web::JsonValue& answer) {
    const web::JsonValue* error = answer.member("error");
    return is(error, Type::String) && !error->text.empty();
}

constexpr std::int64_t kFuzzWork = 200'000;

void checkPlan(std::string_view request) {
    cutplan::Request asked;
    try {
        asked = web::cutPlanRequest(request);
    } catch (const estimate::RunTimeError&) {
        // Refused: the answer says why, and nothing else.
        const web::JsonValue answer = objectOf(web::cutPlanJson(request));
        if (!errorSays(answer) || answer.keys.size() != 1) {
            fault();
        }
        return;
    }
    cutplan::Plan plan;
    try {
        plan = cutplan::plan(asked, kFuzzWork);
    } catch (const estimate::RunTimeError& error) {
        if (error.kind() != estimate::ErrorKind::InvalidInput || error.detail().empty()) {
            fault();  // read, but not plannable: the planner must say why
        }
        return;
    }
    if (!testing_support::checkPlan(asked, plan).empty()) {
        fault();
    }
}

void checkRow(std::string_view request) {
    const web::JsonValue answer = objectOf(web::stockRowJson(request));
    if (!(is(answer.member("line"), Type::String) || errorSays(answer)) ||
        answer.keys.size() != 1) {
        fault();
    }
}

void checkDrawn(std::string_view request) {
    const web::JsonValue answer = objectOf(web::cutSheetsJson(request));
    const web::JsonValue* sheets = answer.member("sheets");
    if (!is(answer.member("error"), Type::String) || !is(answer.member("note"), Type::String) ||
        !is(answer.member("totals"), Type::Array) || !is(sheets, Type::Array)) {
        fault();
    }
    // A plan that failed draws nothing; one that did lies inside its sheets.
    if (errorSays(answer) && !sheets->items.empty()) {
        fault();
    }
    for (const web::JsonValue& sheet : sheets->items) {
        const int width = std::stoi(sheet.member("width")->text);
        const int height = std::stoi(sheet.member("height")->text);
        for (const web::JsonValue& box : sheet.member("boxes")->items) {
            const int x = std::stoi(box.member("x")->text);
            const int y = std::stoi(box.member("y")->text);
            if (x < 0 || y < 0 || x + std::stoi(box.member("width")->text) > width ||
                y + std::stoi(box.member("height")->text) > height) {
                fault();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view request(reinterpret_cast<const char*>(data), size);
    checkPlan(request);
    checkRow(request);
    checkDrawn(request);
    return 0;
}
