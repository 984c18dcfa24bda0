#pragma once

#include <string>
#include <string_view>

#include "cutplan/cut_plan.h"

// The cut plan asked of the engine alone ("cutPlan\t" + JSON), by the page,
// the checks, the bench and other programs. Sizes in millimetres, to 0.1 mm.
// Request:
//   {"sheets": [{"length": 3660, "width": 2440, "count": 0}], "trim": 0,
//    "gap": 0, "pieces": [{"name": "前后长面", "length": 600, "width": 400,
//    "count": 2}]}
// a sheet's count 0 (or none) meaning as many as needed, a piece's none 1,
// trim and gap none 0. Answer:
//   {"sheets": [{"length", "width", "pieces": [{"name", "x", "y", "length",
//    "width"}], "offcuts": [{"x", "y", "length", "width"}], "cuts",
//    "cutLength"}], "unplaced": [{"name", "length", "width", "count", "why"}]}
// or {"error": what is wrong, in Chinese}.
namespace web {

std::string cutPlanJson(std::string_view request);

// The request of a cutPlan as the planner takes it; what is wrong with it is
// the run-time error of kind InvalidInput, as cutPlanJson answers it.
cutplan::Request cutPlanRequest(std::string_view request);

// REQUEST as the JSON cutPlanRequest reads back to it.
std::string cutPlanRequestJson(const cutplan::Request& request);

// The cut plan's window on the page, asked of the same planner. A stock row
// as typed, {"length": "3660", "width": "2440", "count": ""}, answers
// {"line": its line in the stock list} or {"error": the box's message}.
std::string stockRowJson(std::string_view request);
// The plan of the glass "开料图" handed over (cutPiecesJson) on the stock as
// typed, drawn WIDTH pixels wide:
//   {"stock": [rows as above], "trim": "0", "gap": "0", "glass": {...},
//    "width": 360}
// answers {"error", "note", "message": the red line of both, "totals":
// [lines], "picture": {"mostPixels",
// "longestSide"}: the largest picture to make of it, "sheets": [{"width",
// "height", "trim", "caption", "boxes": [{"x", "y", "width", "height",
// "piece", "lines", "fontPixels"}]}]} (cutplan/sheet_drawing.h), an error
// leaving the rest empty.
std::string cutSheetsJson(std::string_view request);

}  // namespace web
