#pragma once

#include <vector>

#include "cutplan/laid.h"
#include "cutplan/work.h"

// Many copies of a few sizes, as a shop's production run asks: a
// cutting-stock plan. Sheets are cut by patterns, each repeated as often as
// it pays; the linear program of how often to cut each (cover_lp.h) prices
// the kinds, and the strip and greedy fills, asked for the most worth at
// those prices, find new patterns to cut until none would lower it. The
// patterns' whole repeats are cut, the program solved again for what is
// left, and the last few pieces planned by the search.
namespace cutplan::detail {

// Whether KINDS come in copies enough for patterns to pay.
bool suitsPatterns(const std::vector<Kind>& kinds);

// The plan by patterns for the pieces KINDS has left, within WORK; a plan
// always comes (the search finishes it).
Laid planByPatterns(const Request& request, const std::vector<Kind>& kinds, Work& work);

}  // namespace cutplan::detail
