#pragma once

#include <string>
#include <vector>

#include "cutplan/cut_plan.h"

namespace model {

// The glass an estimate cuts (Form1Model::cutPieces): whether the five
// panels are in it yet, and the pieces.
struct CutPieces {
    bool panelsShown = false;
    std::vector<cutplan::Piece> pieces;
};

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

        // The window's red line: what is wrong, then the note (the panels
        // not in yet, a stock row left out).
        std::string message() const {
            return error.empty() || note.empty() ? error + note : error + "；" + note;
        }
    };

    std::vector<StockRow> stock = {{"3660", "2440", ""}};
    std::string trim = "0";  // mm along every edge
    std::string gap = "0";   // mm, the cut's width

    // A row as the plan will read it: the error naming what is wrong, so
    // that a row the plan refuses is never listed.
    static void checkRow(const StockRow& row);

    // The stock list's line for a row: "3660 × 2440 毫米，不限块数".
    static std::string stockLine(const StockRow& row);

    // The estimate's glass on the stock.
    Result plan(const CutPieces& pieces) const;
};

}  // namespace model
