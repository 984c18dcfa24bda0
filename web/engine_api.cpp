// The engine as the page's script calls it: one function that takes a request
// and answers in JSON. Requests, as UTF-8 bytes with their length (a field may
// hold a NUL, which a C string would cut off):
//   "layout"                  the windows' layout tables
//   "set\tCONTROL\tTEXT"      puts TEXT into a field: true, or false for no field
//   "click\tCONTROL"          runs the operation of a button, as the window's
//                             click does (Command2, Command1, Com_Del,
//                             Com_Count, Com_Print, Com_Safe, Com_Cut); null for any
//                             other control
//   "select\tLINE"            chooses a line of the plate list by hand (from 0;
//                             empty for none), which puts its plate's texts
//                             into the plate's fields; null for a line the
//                             list lacks
//   "open\tADDRESS"           opens the estimate of a page's address (its
//                             fragment) on the fresh model
//   "pictureFace\tRATIO\tPAGE" the picture's resolution for a screen of that
//                             devicePixelRatio, its face's size there and,
//                             for below the report, the page's address PAGE
//                             with the estimate in it and the lines beside
//                             its code (pictureFaceJson); the code itself
//                             comes from the encoder the page loads when it
//                             first needs it (code_api.cpp)
//   "picture\tDPI\tLINES\tWIDEST\tLINE_HEIGHT\tLINE_WIDTH\tMODULES"
//                             the report's picture laid out (pictureJson), or
//                             null for arguments that are not six numbers
// "click", "select" and "open" answer {"error": the box's message or "", "state": {...},
// "address": the fragment that carries the estimate now}; "click\tCom_Print"
// adds "report": the report's lines placed on A4 paper in the page's print
// face (reportJson); "click\tCom_Safe" adds "reference": the safety and weight
// reference's lines (referenceJson); "click\tCom_Cut" adds "cut": the glass
// to plan (cutPiecesJson), which the cut planner's module plans. Whatever else goes wrong in a call
// (memory runs out) answers {"failure": message}, never an exception into the page. The answer
// stays valid until the next call.
#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

#include "model/estimate_address.h"
#include "model/form1_model.h"
#include "report/line_printer.h"
#include "web/bridge_answer.h"
#include "web/json_text.h"

namespace {

// The face the page prints and draws its picture in, the first of the
// families the phone has; and an A4 sheet printed edge to edge, in twips,
// with a line of that face.
constexpr web::PrintFace kFace{
    10.5, R"("Noto Sans CJK SC", "PingFang SC", "Microsoft YaHei", sans-serif)"};
constexpr report::PageGeometry kA4{16838, 300};

model::Form1Model& form1() {
    static model::Form1Model form;
    return form;
}

std::string operated(const model::Form1Model::Clicked& clicked) {
    std::string out = "{\"error\": ";
    out.append(web::jsonText(clicked.error))
        .append(", \"state\": ")
        .append(web::stateJson(form1()));
    out.append(", \"address\": ").append(web::jsonText(model::addressOf(form1().snapshot())));
    if (clicked.report) {
        out.append(", \"report\": ").append(web::reportJson(*clicked.report, kA4, kFace));
    }
    if (clicked.reference) {
        out.append(", \"reference\": ").append(web::referenceJson(*clicked.reference));
    }
    if (clicked.cut) {
        out.append(", \"cut\": ").append(web::cutPiecesJson(*clicked.cut));
    }
    out += '}';
    return out;
}

std::string answer(std::string_view request) {
    const auto tab = request.find('\t');
    const std::string_view verb = request.substr(0, tab);
    const std::string_view rest = tab == std::string_view::npos ? "" : request.substr(tab + 1);
    if (verb == "layout") {
        return web::layoutJson();
    }
    if (verb == "set") {
        const auto split = rest.find('\t');
        if (split == std::string_view::npos) {
            return "false";
        }
        return form1().setField(std::string(rest.substr(0, split)),
                                std::string(rest.substr(split + 1)))
                   ? "true"
                   : "false";
    }
    if (verb == "open") {
        model::Form1Model::Clicked opened;
        opened.error = form1().restore(model::snapshotOf(rest));
        return operated(opened);
    }
    if (verb == "select") {
        // A line chosen by hand, or none for an empty text.
        const auto line = model::selectedLine(rest);
        if ((!line && !rest.empty()) || !form1().select(line)) {
            return "null";
        }
        return operated({});
    }
    if (verb == "pictureFace") {
        // The ratio, then the page's own address without its fragment. Only
        // read: the report as the preview shows it, nothing run.
        const auto split = rest.find('\t');
        return web::pictureFaceJson(
            rest.substr(0, split), kFace,
            model::pictureAddress(split == std::string_view::npos ? "" : rest.substr(split + 1),
                                  form1().snapshot(), form1().report()),
            model::pictureLines(true));
    }
    if (verb == "picture") {
        return web::pictureJson(rest);
    }
    if (verb == "click" && model::Form1Model::operates(rest)) {
        return operated(form1().click(rest));
    }
    return "null";
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* quillmere_call(const char* request, int length) {
    static std::string last;
    return web::bridgeAnswer(
        last, [&] { return answer(std::string_view(request, static_cast<std::size_t>(length))); });
}
