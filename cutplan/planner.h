#pragma once

#include <cstdint>
#include <vector>

#include "cutplan/laid.h"
#include "cutplan/work.h"

// The search for a plan: sheets laid one after another, each the fullest
// the fill strategies find for the pieces left (or, searched deep, the one of
// the fullest whose finished plan is best), in passes that weigh the pieces
// anew.
namespace cutplan::detail {

// The best plan the search finds for KINDS before WORK runs out, or once it
// uses no more than FLOOR of stock area (no plan uses less). DEEP adds sheets
// cut into strips (strip_fill.h) and judges each sheet by the plan finished
// from it: more work a plan, fewer sheets in the end. A pass the work runs
// out in is finished by the quick fills (quick_fill.h): a plan always comes.
Laid search(const Request& request, const std::vector<Kind>& kinds, Work& work, bool deep,
            Tenths floor);

}  // namespace cutplan::detail
