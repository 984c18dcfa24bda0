#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cutplan/cut_plan.h"

// Pieces whose best plan is known: made by cutting sheets apart with
// edge-to-edge cuts, they fit as many sheets again.
namespace testing_support {

// Adds to REQUEST the pieces of SHEETS sheets of LENGTH x WIDTH cut apart:
// each rectangle across its longer side, at a place DRAW chooses (DRAW(N) is
// a whole number from 0 to N - 1), at least 200 mm from its ends, until the
// pieces are under 900 mm, or under 1800 mm where DRAW(3) is 0.
template <typename Draw>
void cutApart(cutplan::Request& request, int sheets, cutplan::Tenths length, cutplan::Tenths width,
              Draw&& draw) {
    using cutplan::Tenths;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        std::vector<std::array<Tenths, 2>> open = {{length, width}};
        while (!open.empty()) {
            const auto [l, w] = open.back();
            open.pop_back();
            const Tenths longer = std::max(l, w);
            if (longer < 9000 || (longer < 18000 && draw(3) == 0)) {
                request.pieces.push_back({"块" + std::to_string(request.pieces.size()), l, w, 1});
                continue;
            }
            const Tenths at = 2000 + draw(longer - 2 * 2000);
            if (l >= w) {
                open.push_back({at, w});
                open.push_back({l - at, w});
            } else {
                open.push_back({l, at});
                open.push_back({l, w - at});
            }
        }
    }
}

}  // namespace testing_support
