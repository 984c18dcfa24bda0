#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A cut plan: the pieces of glass laid out on the shop's stock sheets so that
// every piece comes out of a sheet by cuts that each run right across the
// glass being cut (glass is scored and snapped edge to edge). All sizes are
// whole tenths of a millimetre: a piece keeps its exact size.
namespace cutplan {

using Tenths = std::int64_t;

struct StockSheet {
    Tenths length = 0;  // along x
    Tenths width = 0;   // along y
    int count = 0;      // 0: as many as needed
};

struct Piece {
    std::string name;
    Tenths length = 0;
    Tenths width = 0;
    int count = 1;
};

struct Request {
    std::vector<StockSheet> sheets;
    Tenths trim = 0;  // along every edge of a sheet
    Tenths gap = 0;   // between two pieces: the cut's width
    std::vector<Piece> pieces;
};

// A rectangle on a sheet: x along its length, y along its width, from the
// sheet's corner; length and width as it lies (a piece may lie turned).
struct Placed {
    std::string name;
    Tenths x = 0;
    Tenths y = 0;
    Tenths length = 0;
    Tenths width = 0;
};

struct SheetPlan {
    Tenths length = 0;
    Tenths width = 0;
    std::vector<Placed> pieces;
    std::vector<Placed> offcuts;  // the glass left, whole rectangles (no name)
    int cuts = 0;
    Tenths cutLength = 0;
};

// Pieces of one name and size that no sheet could take, and why.
struct Unplaced {
    std::string name;
    Tenths length = 0;
    Tenths width = 0;
    int count = 0;
    std::string why;
};

struct Plan {
    std::vector<SheetPlan> sheets;
    std::vector<Unplaced> unplaced;
};

// What the planner cannot plan, WHAT saying why in Chinese: the run-time
// error of kind InvalidInput, for the planner and everything that reads what
// it is asked.
[[noreturn]] void invalidInput(const std::string& what);

// A side the planner takes: more than 0 and at most 100 m; else the error
// naming WHAT.
void checkSize(Tenths size, const std::string& what);

// The most pieces one plan takes, counting each copy.
inline constexpr long kMostPieces = 10000;

// The work a plan does at most, in steps of the planner (a step is about a
// look at one free rectangle for one piece): a fixed amount, not a deadline,
// so that the same request gives the same plan on every machine, and one a
// phone works through in a few seconds whatever it is asked.
inline constexpr std::int64_t kPlanWork = 40'000'000;

// The plan that uses the least stock area; of two that tie, the one with
// fewer sheets, then the one that keeps the larger offcut whole; sought until
// WORK steps are done or no plan could do better. Bad input (a size or count
// that is zero or negative, no stock, a trim that leaves nothing, more than
// kMostPieces pieces) throws estimate::RunTimeError naming what is wrong.
Plan plan(const Request& request, std::int64_t work = kPlanWork);

}  // namespace cutplan
