#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cutplan/cut_plan.h"

// Millimetres as the cut plan reads and writes them: typed or in a request,
// digits with at most one decimal that counts (more must be zeros), a minus
// sign allowed so that the planner can say a size is below zero.
namespace cutplan {

enum class MillimetresError { NotANumber, FinerThanATenth, TooLarge };

// The whole tenths TEXT stands for, or why it stands for none.
struct ReadMillimetres {
    std::optional<Tenths> tenths;
    MillimetresError error = MillimetresError::NotANumber;
};
ReadMillimetres readMillimetres(std::string_view text);

// "600", "2440.5", "-3".
std::string millimetresText(Tenths tenths);

}  // namespace cutplan
