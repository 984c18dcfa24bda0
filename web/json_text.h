#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimate/safety.h"
#include "model/estimate_address.h"
#include "model/form1_model.h"
#include "report/line_printer.h"
#include "report/picture_code.h"
#include "report/picture_layout.h"

// The model's state and the window's layout as JSON, for the page's script and
// for the acceptance sessions alike.
namespace web {

// A JSON string: quotes, backslashes and control characters escaped; other
// bytes (UTF-8) as they are.
std::string jsonText(const std::string& text);
std::string jsonTexts(const std::vector<std::string>& texts);

// {"controls": {every field and shown result by control name}, "List1": [...],
// "selected": the selected line of List1 from 0, or null}
std::string stateJson(const model::Form1Model& model);

// {"controls": [{control, kind, role, names, container, caption,
// accessibleName}, ...] in the table's order, "typed": the characters a typed
// key may put into a field, "homepage", "greeting", "messages": the box's
// words before a script's failure ("failed") and when memory runs out
// ("outOfMemory")}
std::string layoutJson();

// The reference's lines: [{"text", "marked"}, ...].
std::string referenceJson(const std::vector<estimate::ReferenceLine>& lines);

// The glass "开料图" hands over, as the cut planner's module reads it:
// {"panelsShown": true, "pieces": [{"name", "length", "width", "count"}]},
// sizes in millimetres.
std::string cutPiecesJson(const model::CutPieces& cut);

// The face a page prints in: its size, and its families as CSS names them.
struct PrintFace {
    double points;
    const char* families;
};

// The report's lines placed on pages of GEOMETRY as the window's print places
// them, in FACE: {"pitch": twips between lines, "left": twips, "twipsPerInch",
// "face": {"points", "families"}, "lines": [{"page", "top", "text"}, ...]}.
std::string reportJson(const std::vector<std::string>& lines, report::PageGeometry geometry,
                       const PrintFace& face);

// The picture's resolution for a screen of the pixel ratio RATIO, FACE's size
// at it, and what it carries of the estimate below the report: {"dpi",
// "pixels", "link": the address its code holds, or null where none reopens the
// estimate, "lines": {"code", "tooLong", "none", "unavailable"}}; "null" unless RATIO is a
// number from 0 to a million.
std::string pictureFaceJson(std::string_view ratio, const PrintFace& face,
                            const std::optional<std::string>& link,
                            const model::PictureLines& lines);

// The report's picture (report/picture_layout.h) of LINES lines at DPI, the
// widest WIDEST pixels and each LINE_HEIGHT pixels tall, and below them a code
// of MODULES modules (0 for none) and a line LINE_WIDTH pixels wide: {"width",
// "height", "margin", "tops": [each line's top], "code": {"left", "top",
// "module"}, "lineTop"}, in pixels.
std::string pictureJson(std::size_t lines, double widest, double lineHeight, int dpi,
                        report::BelowReport below);
// The same from a request's arguments,
// "DPI\tLINES\tWIDEST\tLINE_HEIGHT\tLINE_WIDTH\tMODULES"; "null" unless they
// are six numbers from 0 to a million.
std::string pictureJson(std::string_view arguments);

}  // namespace web
