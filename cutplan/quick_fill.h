#pragma once

#include <vector>

#include "cutplan/laid.h"
#include "cutplan/work.h"

// Sheets filled fast whatever the number of pieces: the first plan, which
// every request gets at once, and the rest of a plan whose search ran out of
// work. Each free rectangle, the smallest first, takes the piece of the
// longest side that fits it, found in a tree of the kinds by their sides (a
// look costs the logarithm of their number, not a look at every kind).
namespace cutplan::detail {

// Lays the pieces KINDS has left onto new sheets of LAID, USED of each stock
// sheet already taken: each sheet the fullest of a few of the open stock
// sizes. KINDS' counts and USED follow; pieces no open stock takes stay.
// Its steps are spent on WORK, which never stops it: its work is bounded by
// the pieces and sheets themselves.
void layQuickly(const Request& request, std::vector<Kind>& kinds, std::vector<int>& used,
                Laid& laid, Work& work);

}  // namespace cutplan::detail
