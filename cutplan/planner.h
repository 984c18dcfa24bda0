#pragma once

#include <cstdint>
#include <vector>

#include "cutplan/cut_plan.h"
#include "cutplan/sheet_fill.h"

// The search for a plan: sheets laid one after another, each the fullest
// the fill strategies find for the pieces left (or, searched deep, the one of
// the fullest whose finished plan is best), in passes that weigh the pieces
// anew.
namespace cutplan::detail {

// The work the search for a plan may do, in places looked at: a fixed
// amount, not a deadline, so that every machine makes the same plan (the
// sheets emptied after it take a share more, sheet_saver.h).
inline constexpr std::int64_t kWork = 12'000'000;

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

// The best plan the search finds for KINDS within WORK places looked at.
// DEEP adds sheets cut into strips (strip_fill.h) and judges each sheet by
// the plan finished from it: more work a plan, fewer sheets in the end.
Laid search(const Request& request, const std::vector<Kind>& kinds, std::int64_t work, bool deep);

}  // namespace cutplan::detail
