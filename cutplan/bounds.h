#pragma once

#include <vector>

#include "cutplan/laid.h"

// How few sheets the pieces can take, whatever the plan: a plan that takes
// no more is as good as any, and the search stops there.
namespace cutplan::detail {

// The fewest sheets of LENGTH x WIDTH (as the planner counts them, one gap
// larger) that can hold the pieces KINDS has left: by their area, and by the
// pieces over half the sheet both ways whichever way they lie, no two of which
// share a sheet (the glass beside them holding what it can of the rest).
// Every piece must fit such a sheet.
long fewestSheets(const std::vector<Kind>& kinds, Tenths length, Tenths width);

// The least stock area a plan of the pieces KINDS has left can use, where
// every stock sheet is of one size and as many as needed; else 0, which no
// plan reaches.
Tenths leastStockArea(const Request& request, const std::vector<Kind>& kinds);

}  // namespace cutplan::detail
