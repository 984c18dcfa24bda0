/*
 * Finds how few sheets and how little stock area any plan can use, so the search can stop at a
 * plan that reaches them. fewestSheets bounds the sheet count by area and by pieces too big to
 * share a sheet, and leastStockArea turns that count into whole-sheet area.
 */
#include "cutplan/bounds.h"

#include <algorithm>

namespace cutplan::detail {

long fewestSheets(const std::vector<Kind>& kinds, Tenths length, Tenths width) {
    const Tenths sheet = length * width;
    long big = 0;
    Tenths besideBig = 0;
    Tenths rest = 0;
    Tenths all = 0;
    for (const Kind& kind : kinds) {
        const Tenths area = kind.length * kind.width;
        all += area * kind.left;
        bool isBig = true;
        // A kind is big only if every way it fits is over half the sheet both ways, so two such
        // pieces can never lie side by side; if neither way fits, it stays big.
        for (const bool turn : {false, true}) {
            const Tenths l = turn ? kind.width : kind.length;
            const Tenths w = turn ? kind.length : kind.width;
            if (l <= length && w <= width) {
                isBig = isBig && 2 * l > length && 2 * w > width;
            }
        }
        if (isBig) {
            big += kind.left;
            besideBig += (sheet - area) * kind.left;
        } else {
            rest += area * kind.left;
        }
    }
    const auto sheetsFor = [&](Tenths area) {
        return static_cast<long>((area + sheet - 1) / sheet);
    };
    // Example: on a 10×10 sheet, one big 6×6 piece leaves 64 beside it, and 80 of other area
    // overflows by 16 into one more sheet, giving 2; the total area of 116 also gives 2.
    return std::max(sheetsFor(all), big + sheetsFor(std::max<Tenths>(0, rest - besideBig)));
}

Tenths leastStockArea(const Request& request, const std::vector<Kind>& kinds) {
    const StockSheet& first = request.sheets.front();
    for (const StockSheet& stock : request.sheets) {
        const bool same = (stock.length == first.length && stock.width == first.width) ||
                          (stock.length == first.width && stock.width == first.length);
        // Only stock of one size, either way round, with no count limit gives a bound; the area
        // returned is of the whole sheet, trim included.
        if (!same || stock.count != 0) {
            return 0;
        }
    }
    return fewestSheets(kinds, usable(first.length, request), usable(first.width, request)) *
           first.length * first.width;
}

}  // namespace cutplan::detail
