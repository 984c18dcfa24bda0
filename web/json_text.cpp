/*
 * Builds the JSON answers the page receives: the model's state, the windows' layout tables, the
 * printed report, the cut glass and the picture's geometry. Each builder appends its pieces in
 * order into one string. Text goes through jsonText, and the model's or layout's values go in
 * through small name and number helpers. readNumbers checks a request's tab-separated arguments
 * before either picture builder uses them, and answers "null" when they do not pass.
 */
#include "web/json_text.h"

#include <cstdio>
#include <initializer_list>
#include <span>
#include <string_view>
#include <system_error>

#include "cutplan/millimetres.h"
#include "estimate/float_chars.h"
#include "estimate/run_time_error.h"
#include "model/dialog_layouts.h"
#include "model/form1_layout.h"
#include "model/homepage.h"
#include "model/input_numb.h"
#include "report/page_layout.h"
#include "report/picture_layout.h"
#include "web/bridge_answer.h"

namespace web {
namespace {

using model::ControlKind;
using model::Role;

const char* kindName(ControlKind kind) {
    // Maps each kind to its name. A value outside the cases gives "", which jsonText writes as an
    // empty string.
    switch (kind) {
        case ControlKind::PictureBox:
            return "PictureBox";
        case ControlKind::Label:
            return "Label";
        case ControlKind::TextBox:
            return "TextBox";
        case ControlKind::Frame:
            return "Frame";
        case ControlKind::CommandButton:
            return "CommandButton";
        case ControlKind::ListBox:
            return "ListBox";
    }
    return "";
}

const char* roleName(Role role) {
    // Page-facing role names; three of them contain a space, so the script must match them as
    // written.
    switch (role) {
        case Role::Plain:
            return "plain";
        case Role::Field:
            return "field";
        case Role::Result:
            return "result";
        case Role::UnseenResult:
            return "unseen result";
        case Role::Heading:
            return "heading";
        case Role::Emphasis:
            return "emphasis";
        case Role::Link:
            return "link";
        case Role::Names:
            return "names";
        case Role::Removes:
            return "removes";
        case Role::Close:
            return "close";
        case Role::PageOnly:
            return "page only";
        case Role::WindowOnly:
            return "window only";
        case Role::PageWindow:
            return "page window";
    }
    return "";
}

// A number for JSON: up to 17 significant digits, which give a double back.
std::string number(double value) {
    char text[32];
    // %.17g gives enough digits for any double to read back exactly, so 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string jsonOrNull(const char* text) {
    // A null pointer becomes JSON null rather than an empty string, so the page can tell an absent
    // caption or name from a blank one.
    return text == nullptr ? "null" : jsonText(text);
}

// Appends the pieces in order. Every JSON text here is built by appending:
// MinGW's GCC 12 warns wrongly (-Wrestrict) on a literal added to a string.
void add(std::string& out, std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) {
        out.append(piece);
    }
}

// The request's numbers, one between each two tabs: false unless there are as
// many as NUMBERS holds, each from 0 to a million.
template <std::size_t N>
bool readNumbers(std::string_view arguments, double (&numbers)[N]) {
    // Each round takes the text up to the next tab. "96\t3" fills two numbers; "96\t3\t" fails,
    // because a tab follows the last number.
    for (std::size_t i = 0; i < N; ++i) {
        const auto tab = arguments.find('\t');
        const std::string_view text = arguments.substr(0, tab);
        const auto [end, error] =
            estimate::fixedFromChars(text.data(), text.data() + text.size(), numbers[i]);
        // The whole piece must be consumed and non-empty. The negated range test also refuses NaN,
        // whose comparisons are all false. The tab test requires one tab after each number but the
        // last, and none after it.
        if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
            !(numbers[i] >= 0 && numbers[i] <= 1e6) ||
            (tab == std::string_view::npos) != (i + 1 == N)) {
            return false;
        }
        arguments = tab == std::string_view::npos ? std::string_view() : arguments.substr(tab + 1);
    }
    return true;
}

}  // namespace

std::string jsonText(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only the quote, backslash and bytes below 0x20 are escaped. Bytes from 0x7F up pass
        // unchanged, so UTF-8 text stays readable.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

// An array of escaped strings, separated by ", ". An empty vector gives "[]".
std::string jsonTexts(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        add(out, {i == 0 ? "" : ", ", jsonText(texts[i])});
    }
    out += "]";
    return out;
}

std::string referenceJson(const std::vector<estimate::ReferenceLine>& lines) {
    std::string out = "[";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each line becomes an object with its text and a JSON boolean for its mark.
        add(out, {i == 0 ? "" : ", ", "{\"text\": ", jsonText(lines[i].text),
                  ", \"marked\": ", lines[i].marked ? "true" : "false", "}"});
    }
    return out + "]";
}

std::string cutPiecesJson(const model::CutPieces& cut) {
    // The flag is written as a literal, and the pieces array is opened in the same string.
    std::string out = cut.panelsShown ? "{\"panelsShown\": true, \"pieces\": ["
                                      : "{\"panelsShown\": false, \"pieces\": [";
    for (std::size_t i = 0; i < cut.pieces.size(); ++i) {
        const cutplan::Piece& piece = cut.pieces[i];
        // Lengths and widths go in as millimetresText writes them; the count is written as an
        // integer.
        add(out, {i == 0 ? "" : ", ", "{\"name\": ", jsonText(piece.name),
                  ", \"length\": ", cutplan::millimetresText(piece.length),
                  ", \"width\": ", cutplan::millimetresText(piece.width),
                  ", \"count\": ", std::to_string(piece.count), "}"});
    }
    return out + "]}";
}

std::string stateJson(const model::Form1Model& model) {
    std::string out = "{\"controls\": {";
    bool first = true;
    // Fields come first, then results, each in the order the model lists them. The first flag
    // spans both lists, so no comma leads the object.
    for (const auto* controls : {&model.fields(), &model.results()}) {
        for (const std::string& control : *controls) {
            add(out, {first ? "" : ", ", jsonText(control), ": ", jsonText(model.text(control))});
            first = false;
        }
    }
    const auto selected = model.selected();
    add(out, {"}, \"List1\": ", jsonTexts(model.List1()),
              ", \"selected\": ", selected ? std::to_string(*selected) : "null", "}"});
    return out;
}

namespace {

// A window's controls in the table's order.
std::string controlsJson(std::span<const model::ControlSpec> controls) {
    // Every member appears for each control, with absent ones as null, so the page reads the same
    // set of keys from every entry.
    std::string out = "[";
    bool first = true;
    for (const model::ControlSpec& entry : controls) {
        add(out, {first ? "" : ", ", "{\"control\": ", jsonText(model::controlName(entry)),
                  ", \"kind\": ", jsonText(kindName(entry.kind)), ", \"role\": ",
                  jsonText(roleName(entry.role)), ", \"names\": ", jsonOrNull(entry.names),
                  ", \"container\": ", jsonOrNull(entry.container),
                  ", \"caption\": ", jsonOrNull(entry.caption),
                  ", \"accessibleName\": ", jsonOrNull(entry.accessibleName), "}"});
        first = false;
    }
    return out + "]";
}

std::string dialogJson(const model::DialogLayout& layout) {
    // A dialog is its caption plus its controls, in the same form as the main window's.
    return "{\"caption\": " + jsonText(layout.caption) +
           ", \"controls\": " + controlsJson(layout.controls) + "}";
}

}  // namespace

std::string layoutJson() {
    std::string out;
    // The main window's controls sit at the top level, each dialog under its form name, and the
    // two box messages under "messages".
    add(out, {"{\"controls\": ", controlsJson(model::form1Controls()),
              ", \"FrmPrint\": ", dialogJson(model::frmPrintLayout()),
              ", \"FrmSafe\": ", dialogJson(model::frmSafeLayout()),
              ", \"FrmCut\": ", dialogJson(model::frmCutLayout()), ", \"typed\": ",
              jsonText(model::charactersTyped()), ", \"homepage\": ", jsonText(model::kHomepageUrl),
              ", \"greeting\": ", jsonText(model::kHomepageGreeting),
              ", \"messages\": {\"failed\": ", jsonText(estimate::kCalculatorFailed),
              ", \"outOfMemory\": ", jsonText(kOutOfMemory), "}}"});
    return out;
}

std::string reportJson(const std::vector<std::string>& lines, report::PageGeometry geometry,
                       const PrintFace& face) {
    std::string out;
    // The header's numbers come from report's constants and FACE. The lines then follow as
    // placeLines places them on GEOMETRY's pages.
    add(out, {"{\"pitch\": ", std::to_string(report::kPitch), ", \"left\": ",
              std::to_string(report::kLeft), ", \"twipsPerInch\": ", number(report::kTwipsPerInch),
              ", \"face\": {\"points\": ", number(face.points),
              ", \"families\": ", jsonText(face.families), "}, \"lines\": ["});
    bool first = true;
    for (const report::PlacedLine& line : report::placeLines(lines, geometry)) {
        // Each placed line carries its page and its top as integers beside its escaped text.
        add(out, {first ? "" : ", ", "{\"page\": ", std::to_string(line.page), ", \"top\": ",
                  std::to_string(line.top), ", \"text\": ", jsonText(line.text), "}"});
        first = false;
    }
    out += "]}";
    return out;
}

std::string pictureJson(std::size_t lines, double widest, double lineHeight, int dpi,
                        report::BelowReport below) {
    // All geometry comes from pictureLayout. This function only writes the result out, adding one
    // top per line through pictureLineTop.
    const report::PictureLayout layout =
        report::pictureLayout(lines, widest, lineHeight, dpi, below);
    std::string out;
    add(out, {"{\"width\": ", std::to_string(layout.width),
              ", \"height\": ", std::to_string(layout.height),
              ", \"margin\": ", number(layout.margin), ", \"tops\": ["});
    // The index runs from 0 to LINES - 1, so "tops" holds exactly LINES entries, and none when
    // LINES is 0.
    for (std::size_t i = 0; i < lines; ++i) {
        add(out, {i == 0 ? "" : ", ", number(report::pictureLineTop(layout, i))});
    }
    add(out, {"], \"code\": {\"left\": ", number(layout.codeLeft), ", \"top\": ",
              number(layout.codeTop), ", \"module\": ", std::to_string(layout.module),
              "}, \"lineTop\": ", number(layout.lineTop), "}"});
    return out;
}

std::string pictureJson(std::string_view arguments) {
    double numbers[6];
    if (!readNumbers(arguments, numbers)) {
        return "null";
    }
    // The argument order differs from the parameter order. numbers[0] is the DPI, [1] lines, [2]
    // widest, [3] line height, and BelowReport takes [5] the modules and [4] the line width. The
    // casts drop fractions, so 2.7 lines gives 2.
    return pictureJson(static_cast<std::size_t>(numbers[1]), numbers[2], numbers[3],
                       static_cast<int>(numbers[0]), {static_cast<int>(numbers[5]), numbers[4]});
}

std::string pictureFaceJson(std::string_view ratio, const PrintFace& face,
                            const std::optional<std::string>& link,
                            const model::PictureLines& lines) {
    double numbers[1];
    if (!readNumbers(ratio, numbers)) {
        return "null";
    }
    // The single ratio goes through the same check as the picture's six numbers, so a ratio that
    // is empty, negative or above a million gives "null".
    const int dpi = report::pictureDpi(numbers[0]);
    std::string out;
    // The face's size in pixels is points × dpi / 72. At 10.5 points and 192 dpi that is 2016 / 72
    // = 28.
    add(out, {"{\"dpi\": ", std::to_string(dpi), ", \"pixels\": ", number(face.points * dpi / 72),
              ", \"link\": ", link ? jsonText(*link) : "null",
              ", \"lines\": {\"code\": ", jsonText(lines.code),
              ", \"tooLong\": ", jsonText(lines.tooLong), ", \"none\": ", jsonText(lines.none),
              ", \"unavailable\": ", jsonText(lines.unavailable), "}}"});
    return out;
}

}  // namespace web
