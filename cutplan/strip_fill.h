#pragma once

#include <cstdint>
#include <vector>

#include "cutplan/sheet_fill.h"

// One sheet cut first into strips across its whole length, each strip into
// pieces side by side, the glass above a piece and above the last strip
// filled greedily after. Knapsacks choose the pieces of each strip and which
// strips share the sheet, so that strips whose widths add up to the sheet's
// are found: the greedy fills, taking the largest first, miss those.
namespace cutplan::detail {

// The choice of a bounded knapsack: items of a SIZE, a VALUE and a COUNT.
struct Item {
    Tenths size = 0;
    double value = 0;
    int count = 0;
};

// The items (an index a piece, repeated) of the most value within CAPACITY;
// of two sets of the same value, the smaller. WORK counts the sets kept;
// where it runs out, the best set of the items looked at so far.
std::vector<int> knapsack(const std::vector<Item>& items, Tenths capacity, Work& work);

// Fills a sheet whose usable part, one gap larger, is LENGTH x WIDTH by
// strips along its length (ACROSS: along its width), each piece worth
// VALUE[kind]; the rest as REST takes rectangles.
Fill fillByStrips(Tenths length, Tenths width, Tenths gap, const std::vector<Kind>& kinds,
                  const std::vector<double>& value, bool across, const Strategy& rest, int forced,
                  Work& work);

}  // namespace cutplan::detail
