#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cutplan/cut_plan.h"
#include "cutplan/sheet_fill.h"

// A plan as the search holds it: each sheet a fill of one stock sheet, in
// the planner's own coordinates (sheet_fill.h), and its totals to compare
// plans by.
namespace cutplan::detail {

// One sheet filled, and which stock it came from.
struct Candidate {
    std::size_t stock = 0;
    Fill fill;
};

struct Laid {
    std::vector<Candidate> sheets;
    Tenths placedArea = 0;
    Tenths stockArea = 0;
    Tenths largestOffcut = 0;
};

// A side of a sheet as the planner counts it: less the trim at both ends,
// one gap larger (see sheet_fill.h).
inline Tenths usable(Tenths side, const Request& request) {
    return side - 2 * request.trim + request.gap;
}

// The largest offcut a fill leaves, on the glass.
Tenths largestOffcut(const Fill& fill, Tenths gap);

// LAID's totals, from its sheets.
void total(Laid& laid, const Request& request);

// Whether A is the better plan: more of the pieces placed, then less stock
// area, then fewer sheets, then a larger offcut kept whole.
bool betterPlan(const Laid& a, const Laid& b);

// The plan's sheet of stock STOCK filled by FILL, whose pieces lie at PIECES
// (each of its kind, as the planner counts them) and come apart by CUTS more
// cuts, LENGTH long, than the fill's: each piece and offcut on the glass
// (past the trim, a gap smaller), named by NAMES, and the trim's cuts.
SheetPlan sheetOf(const Request& request, std::size_t stock, const std::vector<PlacedKind>& pieces,
                  const Fill& fill, int cuts, Tenths length, const std::vector<std::string>& names);

// The stock sheets of REQUEST still open once USED of each are gone.
std::vector<std::size_t> openStock(const Request& request, const std::vector<int>& used);

}  // namespace cutplan::detail
