#pragma once

#include <cstdint>
#include <vector>

#include "cutplan/laid.h"
#include "cutplan/work.h"

// A plan's sheets emptied one at a time: the emptiest sheet's pieces go
// into a pool, and each is put on another sheet, laid out anew with it, if
// it fits there; else the piece that fits nowhere takes the place of the
// cheapest few pieces of a sheet, which go into the pool in its stead. A
// piece that keeps coming back costs more to put out again, so the pool
// turns over until it empties (a sheet saved) or the work runs out (the plan
// as it was).
namespace cutplan::detail {

// Saves what sheets of LAID it can until WORK runs out, laid out with KINDS
// (whose `left` it ignores); LAID's totals follow. Returns how many it saved.
int saveSheets(const Request& request, const std::vector<Kind>& kinds, Laid& laid, Work& work);

}  // namespace cutplan::detail
