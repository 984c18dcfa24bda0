/*
 * Fills one sheet greedily with guillotine cuts, starting from one free rectangle the size of the
 * usable part. fillSheet either walks the kinds in the given order and gives each piece the free
 * rectangle it fills best, or hands over to fillRest, which walks the free rectangles and gives
 * each the best piece. Both score a rectangle and way round through bestWayRound and fitScore.
 * placeCut then puts the piece at the rectangle's corner and swaps the rectangle for up to two
 * leftovers, counting cuts and cut length in the shared Fill. Each look spends Work, and once it
 * runs out the fill stops with what it has placed.
 */
#include "cutplan/sheet_fill.h"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>

namespace cutplan::detail {
namespace {

constexpr std::size_t kUsualPieces = 24;

// How well a piece LENGTH x WIDTH fills a rectangle: the smaller the better.
std::tuple<Tenths, Tenths> fitScore(Fit fit, const Rect& rect, Tenths length, Tenths width) {
    const Tenths alongLength = rect.length - length;
    const Tenths alongWidth = rect.width - width;
    const Tenths shorter = std::min(alongLength, alongWidth);
    const Tenths longer = std::max(alongLength, alongWidth);
    switch (fit) {
        case Fit::ShortSide:
            return {shorter, longer};
        case Fit::LongSide:
            return {longer, shorter};
        case Fit::Area:
            return {rect.length * rect.width - length * width, shorter};
    }
    return {0, 0};
}

// A piece's better way round in a rectangle, and how well it fills it there.
struct WayRound {
    std::tuple<Tenths, Tenths> score;
    bool turned = false;
};
std::optional<WayRound> bestWayRound(const Kind& kind, const Rect& rect, Fit fit) {
    // Most pieces fit most rectangles neither way: said at once.
    if (std::min(kind.length, kind.width) > std::min(rect.length, rect.width) ||
        std::max(kind.length, kind.width) > std::max(rect.length, rect.width)) {
        return std::nullopt;
    }
    std::optional<WayRound> best;
    for (const bool turn : {false, true}) {
        const Tenths l = turn ? kind.width : kind.length;
        const Tenths w = turn ? kind.length : kind.width;
        // A square turned is the same fit, so it is not scored twice.
        if ((turn && l == w) || l > rect.length || w > rect.width) {
            continue;
        }
        const auto score = fitScore(fit, rect, l, w);
        // The comparison is strict, so on a tie the piece stays unturned.
        if (!best || score < best->score) {
            best = WayRound{score, turn};
        }
    }
    return best;
}

}  // namespace

// For a rectangle 100 x 50 and a piece 80 x 40, the leftovers are 20 along the length and 10 along
// the width. ShorterLeftover cuts across first, since 20 <= 10 fails. LargerRect compares the
// larger part of each way: the strip 100 x 10 (1000) against 20 x 50 (1000). The tie goes to the
// length first.
bool alongLengthFirst(Split split, const Rect& rect, Tenths length, Tenths width) {
    const Tenths alongLength = rect.length - length;
    const Tenths alongWidth = rect.width - width;
    if (split == Split::ShorterLeftover) {
        return alongLength <= alongWidth;
    }
    const Tenths first = std::max(rect.length * alongWidth, alongLength * width);
    const Tenths second = std::max(alongLength * rect.width, length * alongWidth);
    return first >= second;
}

// There are 6 x 3 x 2 x 3 = 108 combinations, with the order varying slowest and the take fastest.
std::vector<Strategy> strategies() {
    std::vector<Strategy> all;
    for (const Order order : {Order::Area, Order::LongSide, Order::Perimeter, Order::ShortSide,
                              Order::Length, Order::Width}) {
        for (const Fit fit : {Fit::ShortSide, Fit::Area, Fit::LongSide}) {
            for (const Split split : {Split::ShorterLeftover, Split::LargerRect}) {
                for (const Take take : {Take::ByPiece, Take::BySmallestRect, Take::ByLowestRect}) {
                    all.push_back({order, fit, split, take});
                }
            }
        }
    }
    return all;
}

std::vector<int> orderOf(const std::vector<Kind>& kinds, Order order, std::uint64_t seed) {
    std::vector<int> indexes(kinds.size());
    // A scale of 1000 for every kind when the seed is 0 keeps the plain measure's order.
    std::vector<Tenths> scale(kinds.size(), 1000);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        indexes[i] = static_cast<int>(i);
        // The seed advances once per kind in index order, so a kind's factor depends on its index.
        // A seed other than 0 never becomes 0 under these shifts.
        if (seed != 0) {
            // xorshift64*: small, and the same everywhere.
            seed ^= seed >> 12;
            seed ^= seed << 25;
            seed ^= seed >> 27;
            // The top 31 bits of the product, modulo 301, give 0 to 300, so the scale runs from
            // 700 to 1000, a factor of 0.7 to 1.
            scale[i] = 700 + static_cast<Tenths>((seed * 2685821657736338717ULL) >> 33) % 301;
        }
    }
    const auto key = [order](const Kind& kind) -> std::array<Tenths, 2> {
        const Tenths longer = std::max(kind.length, kind.width);
        const Tenths shorter = std::min(kind.length, kind.width);
        switch (order) {
            case Order::Area:
                return {kind.length * kind.width, longer};
            case Order::LongSide:
                return {longer, shorter};
            case Order::ShortSide:
                return {shorter, longer};
            case Order::Perimeter:
                return {kind.length + kind.width, longer};
            case Order::Length:
                return {kind.length, kind.width};
            case Order::Width:
                return {kind.width, kind.length};
        }
        return {0, 0};
    };
    // Only the first measure is scaled; the second still breaks ties. Descending and stable, ties
    // keep index order.
    std::stable_sort(indexes.begin(), indexes.end(), [&](int a, int b) {
        auto first = key(kinds[static_cast<std::size_t>(a)]);
        auto second = key(kinds[static_cast<std::size_t>(b)]);
        first[0] *= scale[static_cast<std::size_t>(a)];
        second[0] *= scale[static_cast<std::size_t>(b)];
        return first > second;
    });
    return indexes;
}

void placeCut(Fill& fill, std::size_t at, int k, Tenths length, Tenths width, Tenths area,
              Tenths gap, bool lengthFirst) {
    // This is a copy, because the erase below shifts the vector under any reference to it.
    const Rect rect = fill.free[at];
    fill.placed.push_back({k, {rect.x, rect.y, length, width}});
    fill.used += area;
    Rect strip;
    Rect beside;
    if (lengthFirst) {
        // Piece 80 x 40 at rect {0, 0, 100, 50}, length first: the strip is {0, 40, 100, 10} and
        // the piece beside it is {80, 0, 20, 40}.
        strip = {rect.x, rect.y + width, rect.length, rect.width - width};
        beside = {rect.x + length, rect.y, rect.length - length, width};
    } else {
        strip = {rect.x + length, rect.y, rect.length - length, rect.width};
        beside = {rect.x, rect.y + width, length, rect.width - width};
    }
    const Tenths firstCut = lengthFirst ? rect.length : rect.width;
    const Tenths secondCut = lengthFirst ? width : length;
    fill.free.erase(fill.free.begin() + static_cast<std::ptrdiff_t>(at));
    for (const auto& [part, cut] : {std::pair{strip, firstCut}, {beside, secondCut}}) {
        // A side the piece fills exactly needs no cut. A sliver no wider than the gap still costs
        // its cut, but it is not kept free.
        if (part.length > 0 && part.width > 0) {
            fill.cuts += 1;
            fill.cutLength += cut - gap;
            // Thinner than a gap, no piece fits it: the cut only trims it away.
            if (part.length > gap && part.width > gap) {
                // Leftovers go to the end, so the index of each rectangle before AT is unchanged.
                fill.free.push_back(part);
            }
        }
    }
}

namespace {

void place(Fill& fill, std::size_t at, int k, Tenths length, Tenths width, Tenths area, Tenths gap,
           Split split) {
    const Rect& rect = fill.free[at];
    placeCut(fill, at, k, length, width, area, gap, alongLengthFirst(split, rect, length, width));
}

}  // namespace

void fillRest(Fill& fill, Tenths gap, const std::vector<Kind>& kinds, std::vector<int>& left,
              const std::vector<int>& order, const Strategy& strategy, Work& work) {
    std::vector<Rect> over;  // rectangles no piece fits
    while (!fill.free.empty() && !work.out()) {
        // The smallest rectangle by area, or with ByLowestRect the lowest y, with ties going to
        // the smaller x and then the smaller y.
        std::size_t at = 0;
        for (std::size_t i = 1; i < fill.free.size(); ++i) {
            const Rect& a = fill.free[i];
            const Rect& b = fill.free[at];
            const bool lowest = strategy.take == Take::ByLowestRect;
            if (std::tuple{lowest ? a.y : a.length * a.width, a.x, a.y} <
                std::tuple{lowest ? b.y : b.length * b.width, b.x, b.y}) {
                at = i;
            }
        }
        const Rect rect = fill.free[at];
        int bestKind = -1;
        WayRound best;
        for (const int k : order) {
            if (left[static_cast<std::size_t>(k)] == 0) {
                continue;
            }
            const auto way = bestWayRound(kinds[static_cast<std::size_t>(k)], rect, strategy.fit);
            // The comparison is strict, so of two kinds that fill alike, the earlier in ORDER
            // wins.
            if (way && (bestKind < 0 || way->score < best.score)) {
                bestKind = k;
                best = *way;
            }
        }
        const bool turned = best.turned;
        work.spend(static_cast<std::int64_t>(fill.free.size() + order.size()));
        if (bestKind < 0) {
            // Nothing ever enlarges a free rectangle, so one no piece fits now never becomes
            // usable and is set aside for good.
            over.push_back(rect);
            fill.free.erase(fill.free.begin() + static_cast<std::ptrdiff_t>(at));
            continue;
        }
        const Kind& kind = kinds[static_cast<std::size_t>(bestKind)];
        // LEFT belongs to the caller, so the counts it keeps afterwards are what fillRest did not
        // place.
        left[static_cast<std::size_t>(bestKind)] -= 1;
        place(fill, at, bestKind, turned ? kind.width : kind.length,
              turned ? kind.length : kind.width, kind.area, gap, strategy.split);
    }
    // Stopped short, the rectangles not looked at stay free glass.
    over.insert(over.end(), fill.free.begin(), fill.free.end());
    // FREE now holds the rectangles set aside first, then those never reached.
    fill.free = std::move(over);
}

Fill fillSheet(Tenths length, Tenths width, Tenths gap, const std::vector<Kind>& kinds,
               const std::vector<int>& order, const Strategy& strategy, Work& work) {
    // Made and dropped: a fill costs a few steps however few its pieces.
    work.spend(kFillSteps);
    Fill fill;
    // Room for a sheet's usual pieces at once: a few allocations a fill.
    fill.placed.reserve(kUsualPieces);
    fill.free.reserve(kUsualPieces);
    fill.free.push_back({0, 0, length, width});
    // Taking by rectangle works on a copy of the counts, so KINDS keeps its `left` values.
    if (strategy.take != Take::ByPiece) {
        std::vector<int> left(kinds.size());
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            left[k] = kinds[k].left;
        }
        fillRest(fill, gap, kinds, left, order, strategy, work);
        return fill;
    }
    work.spend(static_cast<std::int64_t>(order.size()));
    for (const int k : order) {
        const Kind& kind = kinds[static_cast<std::size_t>(k)];
        // LEFT counts locally, and kind.left stays as it was.
        for (int left = kind.left; left > 0 && !work.out(); --left) {
            // The best rectangle and way round for one piece of this kind.
            std::size_t best = fill.free.size();
            WayRound chosen;
            for (std::size_t i = 0; i < fill.free.size(); ++i) {
                const auto way = bestWayRound(kind, fill.free[i], strategy.fit);
                // On a tie the earlier free rectangle keeps the piece.
                if (way && (best == fill.free.size() || way->score < chosen.score)) {
                    best = i;
                    chosen = *way;
                }
            }
            const bool turned = chosen.turned;
            work.spend(static_cast<std::int64_t>(fill.free.size()) + 1);
            // Free rectangles only shrink, so once one piece of a kind fits nowhere, the rest of
            // that kind are skipped too and the next kind is tried.
            if (best == fill.free.size()) {
                break;
            }
            place(fill, best, k, turned ? kind.width : kind.length,
                  turned ? kind.length : kind.width, kind.area, gap, strategy.split);
        }
    }
    return fill;
}

}  // namespace cutplan::detail
