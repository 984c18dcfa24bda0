#pragma once

#include <string>
#include <string_view>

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

}  // namespace web
