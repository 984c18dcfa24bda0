#pragma once

#include <string>
#include <vector>

#include "cutplan/cut_plan.h"
#include "model/form1_model.h"

namespace model {

// The cut plan's window without a window: the shop's stock list, the trim
// and the gap as typed, and the plan of the estimate's glass on that stock,
// for the window and the page alike.
class CutPlanModel {
  public:
    // A stock sheet as typed, in millimetres; a blank count is as many as needed.
    struct StockRow {
        std::string length;
        std::string width;
        std::string count;
    };

    // What a plan gave: the box's message where it failed; else the plan, a
    // note where the panels are not in it yet, and the totals as lines.
    struct Result {
        std::string error;
        std::string note;
        cutplan::Request request;
        cutplan::Plan plan;
        std::vector<std::string> totals;
    };

    std::vector<StockRow> stock = {{"3660", "2440", ""}};
    std::string trim = "0";  // mm along every edge
    std::string gap = "0";   // mm, the cut's width

    // The stock list's line for a row: "3660 × 2440 毫米，不限块数".
    static std::string stockLine(const StockRow& row);

    // The estimate's glass on the stock.
    Result plan(const Form1Model::CutPieces& pieces) const;
};

}  // namespace model
