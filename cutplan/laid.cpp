/*
 * Totals and compares the plans the search holds, turns one filled sheet into the plan's sheet on
 * the glass, and lists the stock still open. total sums each plan's stock area, placed area and
 * largest offcut over its sheets, using largestOffcut, and betterPlan ranks plans by those totals,
 * so total must run after the sheets change. sheetOf shifts every position past the trim and takes
 * one gap off each size.
 */
#include "cutplan/laid.h"

#include <algorithm>
#include <tuple>

namespace cutplan::detail {

Tenths largestOffcut(const Fill& fill, Tenths gap) {
    Tenths largest = 0;
    for (const Rect& rect : fill.free) {
        // Each free rectangle is counted one gap larger than its glass, so the gap comes off both
        // sides before the area is taken.
        largest = std::max(largest, (rect.length - gap) * (rect.width - gap));
    }
    return largest;
}

void total(Laid& laid, const Request& request) {
    laid.stockArea = 0;
    laid.placedArea = 0;
    laid.largestOffcut = 0;
    for (const Candidate& sheet : laid.sheets) {
        const StockSheet& stock = request.sheets[sheet.stock];
        laid.stockArea += stock.length * stock.width;
        laid.placedArea += sheet.fill.used;
        laid.largestOffcut = std::max(laid.largestOffcut, largestOffcut(sheet.fill, request.gap));
    }
}

bool betterPlan(const Laid& a, const Laid& b) {
    // Negating placed area and offcut makes larger values sort first under the tuple's
    // lexicographic order.
    return std::tuple{-a.placedArea, a.stockArea, a.sheets.size(), -a.largestOffcut} <
           std::tuple{-b.placedArea, b.stockArea, b.sheets.size(), -b.largestOffcut};
}

SheetPlan sheetOf(const Request& request, std::size_t stock, const std::vector<PlacedKind>& pieces,
                  const Fill& fill, int cuts, Tenths length,
                  const std::vector<std::string>& names) {
    const StockSheet& sheet = request.sheets[stock];
    const Tenths gap = request.gap;
    const Tenths trim = request.trim;
    SheetPlan out{sheet.length, sheet.width, {}, {}, fill.cuts + cuts, fill.cutLength + length};
    for (const PlacedKind& piece : pieces) {
        out.pieces.push_back({names[static_cast<std::size_t>(piece.kind)], trim + piece.at.x,
                              trim + piece.at.y, piece.at.length - gap, piece.at.width - gap});
    }
    for (const Rect& rect : fill.free) {
        out.offcuts.push_back(
            {"", trim + rect.x, trim + rect.y, rect.length - gap, rect.width - gap});
    }
    if (trim > 0) {
        // The four edges trimmed first: along the length, then across what is left.
        out.cuts += 4;
        // For a 1000 x 600 sheet with trim 10: 2 * 1000 + 2 * (600 - 20) = 3160.
        out.cutLength += 2 * sheet.length + 2 * (sheet.width - 2 * trim);
    }
    return out;
}

std::vector<std::size_t> openStock(const Request& request, const std::vector<int>& used) {
    std::vector<std::size_t> open;
    for (std::size_t s = 0; s < request.sheets.size(); ++s) {
        // A count of zero means the stock is unlimited, so it is always open.
        if (request.sheets[s].count == 0 || used[s] < request.sheets[s].count) {
            open.push_back(s);
        }
    }
    return open;
}

}  // namespace cutplan::detail
