#pragma once

#include <string>
#include <string_view>

#include "cutplan/cut_plan.h"

// Millimetres as the cut plan reads and writes them, typed in its window or
// sent in a request: digits with at most one decimal that counts (more must
// be zeros), a minus sign allowed so that the planner can say a size is below
// zero.
namespace cutplan {

// The whole tenths TEXT stands for. Where it is no number, finer than a
// tenth or too large, the run-time error of kind InvalidInput, WHAT naming
// the number ("第 1 种料板的长").
Tenths millimetres(std::string_view text, const std::string& what);

// A count of sheets or pieces: a whole number, at most a hundred times the
// pieces a plan takes; else the same error.
int wholeCount(std::string_view text, const std::string& what);

// "600", "2440.5", "-3".
std::string millimetresText(Tenths tenths);

}  // namespace cutplan
