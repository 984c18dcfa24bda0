#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cutplan/cut_plan.h"

// Cut plan requests made up for the bench: the ten classic classes of
// two-dimensional bin packing drawn anew by their published rules (sides
// whole units, each unit taken for a millimetre), a shop's production runs
// (many copies of a few sizes) and the largest requests the planner takes.
// Every request is drawn from its seed alone, the same on every machine.
namespace bench {

struct Instance {
    std::string name;
    cutplan::Request request;
};

// Class CLS (1 to 10) of N pieces, drawn from SEED: classes 1 to 6 with sides
// uniform in [1,10], [1,10], [1,35], [1,35], [1,100], [1,100] on square sheets
// of 10, 30, 40, 100, 100, 300; classes 7 to 10 on sheets of 100, mixing four
// types of piece, 70 % of the class's own type.
Instance classInstance(int cls, int n, std::uint64_t seed);

// PIECES pieces of KINDS sizes on 3660 x 2440 sheets, each side drawn whole
// millimetres in [SHORTEST, LONGEST], the copies of each size drawn too.
Instance productionRun(int kinds, int pieces, int shortest, int longest, std::uint64_t seed);

// The largest requests: 10,000 pieces of distinct sizes and of 20 sizes,
// pieces made by cutting three sheets apart, 200 stock rows, pieces a hair
// under the sheet.
std::vector<Instance> largestRequests();

// Sheets no plan can do with, by the pieces' area and the pieces no two of
// which share a sheet (one stock size, as many as needed, no trim or gap).
long lowerBound(const cutplan::Request& request);

// The pieces' area in sheets of the first stock size.
double areaInSheets(const cutplan::Request& request);

}  // namespace bench
