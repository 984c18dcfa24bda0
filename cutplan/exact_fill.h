#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cutplan/sheet_fill.h"

// A few pieces on one sheet, decided exactly: every guillotine cutting of
// them is tried, bottom up. Each set of the pieces keeps the smallest
// outlines it can be cut from (none both longer and wider than another), and
// a set's outlines are two of its parts' side by side or one above the other:
// the first cut of any guillotine cutting splits the pieces so.
namespace cutplan::detail {

// The most pieces decided exactly: 2^8 sets at most, each split every way.
inline constexpr int kExactMost = 8;

// The pieces KINDS' `left` counts (at most kExactMost in all) on a sheet
// whose usable part, one gap larger, is LENGTH x WIDTH, if some guillotine
// cutting takes them all; else none (and none for more pieces: undecided).
// WORK counts the outlines combined; where it runs out, none (undecided).
std::optional<Fill> exactFill(Tenths length, Tenths width, Tenths gap,
                              const std::vector<Kind>& kinds, Work& work);

}  // namespace cutplan::detail
