#pragma once

#include <vector>

#include "cutplan/cut_plan.h"
#include "cutplan/sheet_fill.h"
#include "cutplan/work.h"

// Blocks: pieces put together along a side they share exactly, into one
// rectangle that a single cut takes apart again. Pieces cut from the same
// glass share their sides, so building blocks back up finds layouts that
// placing piece by piece misses (a perfect packing above all).
namespace cutplan::detail {

struct Block {
    Tenths length = 0;  // one gap larger, as the planner counts
    Tenths width = 0;
    Tenths area = 0;  // of its pieces, on the glass
    int kind = -1;    // a single piece: its kind; else -1
    int first = -1;   // else the two blocks it joins: the second beside the
    int second = -1;  // first along the length, or along the width
    bool alongLength = false;
    bool secondTurned = false;
    bool firstTurned = false;
    int cuts = 0;  // inside it
    Tenths cutLength = 0;
};

// The blocks of single pieces, one for every piece of every kind, then
// blocks joined greedily from them while two share a side exactly and the
// two together still fit one of SHEETS (length and width, one gap larger,
// either way round). A join whose new side is another block's or a sheet's
// (likely the glass the two were cut from) comes first, then the largest, or
// the smallest; or only such joins, the smallest first, until WORK runs out.
// Returns every block; `roots` the ones not joined into another.
enum class Join { LargestFirst, SmallestFirst, KnownOnly };
std::vector<Block> joinBlocks(const std::vector<Kind>& kinds,
                              const std::vector<std::pair<Tenths, Tenths>>& sheets, Tenths gap,
                              Join join, std::vector<int>& roots, Work& work);

// The pieces of block B lying at X, Y, turned a quarter or not, each by its
// kind and its place as the planner counts it.
void piecesOf(const std::vector<Block>& blocks, int b, Tenths x, Tenths y, bool turned,
              std::vector<PlacedKind>& out);

}  // namespace cutplan::detail
