/*
 * Fills sheets fast by a greedy rule: each sheet's smallest free rectangle takes the kind left of
 * the longest longer side that fits it, or is set aside as offcut when none fits. KindTree answers
 * that look by walking down a tree, and set must be called whenever a kind's count reaches zero or
 * becomes positive again. layQuickly tries a few open stock sizes and both splits for each new
 * sheet, each try on a copy of the counts, and puts the shared tree back after every try. It keeps
 * the best sheet by its key, and repeats until the pieces' area is laid or no open stock takes a
 * piece.
 */
#include "cutplan/quick_fill.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>

namespace cutplan::detail {
namespace {

// The leaf value for a kind with none left: as the largest value a Tenths can hold, it never wins
// a min.
constexpr Tenths kNoKind = std::numeric_limits<Tenths>::max();
// The most stock sizes each sheet is tried on.
constexpr std::size_t kTriedStock = 8;

// The kinds by their longer side, the longest first, in a tree that keeps
// the shortest shorter side of each range of them among the kinds left: the
// first kind of a longer side at most T and a shorter side at most S is a
// walk down the tree.
class KindTree {
  public:
    explicit KindTree(const std::vector<Kind>& kinds) {
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            order_.push_back(static_cast<int>(k));
        }
        const auto sides = [&](int k) {
            const Kind& kind = kinds[static_cast<std::size_t>(k)];
            return std::tuple{std::max(kind.length, kind.width), std::min(kind.length, kind.width)};
        };
        // Longest longer side first, ties broken by the longer shorter side. Equal sizes keep
        // their index order, so find's pick does not vary between runs.
        std::stable_sort(order_.begin(), order_.end(),
                         [&](int a, int b) { return sides(a) > sides(b); });
        for (const int k : order_) {
            const auto [longer, shorter] = sides(k);
            longer_.push_back(longer);
            shorter_.push_back(shorter);
        }
        position_.resize(kinds.size());
        for (std::size_t p = 0; p < order_.size(); ++p) {
            position_[static_cast<std::size_t>(order_[p])] = p;
        }
        // Leaves are padded to a power of two, at least one, so node N's children are 2N and 2N+1
        // and the root is node 1. For example, 5 kinds give size 8 and 16 slots, with slot 0
        // unused.
        size_ = 1;
        while (size_ < order_.size()) {
            size_ *= 2;
        }
        tree_.assign(2 * size_, kNoKind);
        // Only kinds with pieces left put their shorter side at a leaf; padding and spent kinds
        // stay kNoKind.
        for (std::size_t p = 0; p < order_.size(); ++p) {
            if (kinds[static_cast<std::size_t>(order_[p])].left > 0) {
                tree_[size_ + p] = shorter_[p];
            }
        }
        // Each inner node holds the smallest shorter side beneath it, built from the bottom up.
        for (std::size_t node = size_ - 1; node > 0; --node) {
            tree_[node] = std::min(tree_[2 * node], tree_[2 * node + 1]);
        }
    }

    // The kind left of the longest longer side that fits a rectangle whose
    // sides are SHORTER and LONGER, or -1.
    int find(Tenths shorter, Tenths longer) const {
        // longer_ falls along the positions, so the first position of longer side at most LONGER
        // begins the range of kinds that could fit. For example, longer sides 90, 70, 70, 40 with
        // LONGER 75 give START 1.
        const auto start = static_cast<std::size_t>(
            std::partition_point(longer_.begin(), longer_.end(),
                                 [&](Tenths side) { return side > longer; }) -
            longer_.begin());
        // Within that range, the first leaf with a short enough shorter side is the kind of the
        // longest longer side that fits.
        const std::size_t p = first(1, 0, size_, start, shorter);
        return p == kNone ? -1 : order_[p];
    }

    // Kind K has none left, or some again.
    void set(int k, bool left) {
        std::size_t node = size_ + position_[static_cast<std::size_t>(k)];
        // The leaf's position is its node less size_, which indexes shorter_.
        tree_[node] = left ? shorter_[node - size_] : kNoKind;
        for (node /= 2; node > 0; node /= 2) {
            tree_[node] = std::min(tree_[2 * node], tree_[2 * node + 1]);
        }
    }

    // A look's steps: the tree's depth.
    std::int64_t depth() const {
        std::int64_t depth = 1;
        for (std::size_t n = size_; n > 1; n /= 2) {
            ++depth;
        }
        return depth;
    }

  private:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    // The first position from START on, in NODE's range [LOW, HIGH), whose
    // shorter side is at most SHORTER.
    std::size_t first(std::size_t node, std::size_t low, std::size_t high, std::size_t start,
                      Tenths shorter) const {
        // A range wholly before START, or whose smallest shorter side is too long, holds no
        // answer, so the walk skips it.
        if (high <= start || tree_[node] > shorter) {
            return kNone;
        }
        if (high - low == 1) {
            return low;
        }
        const std::size_t middle = (low + high) / 2;
        // The left child is searched first, so the lowest position wins, which is the longest
        // longer side.
        const std::size_t found = first(2 * node, low, middle, start, shorter);
        return found != kNone ? found : first(2 * node + 1, middle, high, start, shorter);
    }

    std::vector<int> order_;  // a position's kind
    std::vector<std::size_t> position_;
    std::vector<Tenths> longer_;
    std::vector<Tenths> shorter_;
    std::size_t size_ = 1;
    std::vector<Tenths> tree_;
};

// One sheet, LENGTH x WIDTH as the planner counts it, filled from the kinds
// LEFT counts, which it takes from (TREE following), cutting as SPLIT chooses.
Fill fillQuickly(Tenths length, Tenths width, Tenths gap, const std::vector<Kind>& kinds,
                 std::vector<int>& left, KindTree& tree, Split split, Work& work) {
    Fill fill;
    fill.free.push_back({0, 0, length, width});
    std::vector<Rect> over;
    const std::int64_t look = tree.depth();
    while (!fill.free.empty()) {
        // The smallest free rectangle is taken first, with ties going to the lower and then the
        // leftmost one.
        std::size_t at = 0;
        for (std::size_t i = 1; i < fill.free.size(); ++i) {
            const Rect& a = fill.free[i];
            const Rect& b = fill.free[at];
            if (std::tuple{a.length * a.width, a.y, a.x} <
                std::tuple{b.length * b.width, b.y, b.x}) {
                at = i;
            }
        }
        const Rect rect = fill.free[at];
        work.spend(static_cast<std::int64_t>(fill.free.size()) + look);
        const int k =
            tree.find(std::min(rect.length, rect.width), std::max(rect.length, rect.width));
        // No piece left fits here. The rectangle leaves the free list and comes back as an offcut
        // at the end.
        if (k < 0) {
            over.push_back(rect);
            fill.free.erase(fill.free.begin() + static_cast<std::ptrdiff_t>(at));
            continue;
        }
        const Kind& kind = kinds[static_cast<std::size_t>(k)];
        // The way round that leaves the narrower leftover, where both fit.
        Tenths l = kind.length;
        Tenths w = kind.width;
        const auto leftover = [&](Tenths a, Tenths b) {
            return std::min(rect.length - a, rect.width - b);
        };
        // A piece is turned only where it fits turned, and either does not fit as given or leaves
        // a narrower leftover. In a 100 x 60 rectangle, a 50 x 40 kind leaves min(50, 20) = 20 as
        // given and min(60, 10) = 10 turned, so it is turned.
        if (w <= rect.length && l <= rect.width &&
            (l > rect.length || w > rect.width || leftover(w, l) < leftover(l, w))) {
            std::swap(l, w);
        }
        placeCut(fill, at, k, l, w, kind.area, gap, alongLengthFirst(split, rect, l, w));
        // The tree follows LEFT: a kind at zero drops out of later looks on this sheet.
        if (--left[static_cast<std::size_t>(k)] == 0) {
            tree.set(k, false);
        }
    }
    // What stays free at the end is only the rectangles that no piece fitted.
    fill.free = std::move(over);
    return fill;
}

}  // namespace

void layQuickly(const Request& request, std::vector<Kind>& kinds, std::vector<int>& used,
                Laid& laid, Work& work) {
    std::vector<int> left(kinds.size());
    Tenths area = 0;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        left[k] = kinds[k].left;
        // The pieces' whole area. The loop runs until all of it is laid, and a sheet that takes
        // every piece is recognized by an equal area.
        area += kinds[k].length * kinds[k].width * kinds[k].left;
    }
    KindTree tree(kinds);
    work.spend(static_cast<std::int64_t>(kinds.size()) * tree.depth());
    while (area > 0) {
        // The open stock sizes tried: the largest, and the smallest that could
        // take every piece left.
        std::vector<std::size_t> sizes;
        // Stock with the same two sides, either way round, is tried only once, under its first
        // index.
        for (const std::size_t s : openStock(request, used)) {
            const StockSheet& stock = request.sheets[s];
            if (std::none_of(sizes.begin(), sizes.end(), [&](std::size_t t) {
                    return std::min(request.sheets[t].length, request.sheets[t].width) ==
                               std::min(stock.length, stock.width) &&
                           std::max(request.sheets[t].length, request.sheets[t].width) ==
                               std::max(stock.length, stock.width);
                })) {
                sizes.push_back(s);
            }
        }
        const auto areaOf = [&](std::size_t s) {
            return usable(request.sheets[s].length, request) *
                   usable(request.sheets[s].width, request);
        };
        std::stable_sort(sizes.begin(), sizes.end(),
                         [&](std::size_t a, std::size_t b) { return areaOf(a) > areaOf(b); });
        // With over eight sizes, the four largest are tried. Then, from the smallest up, any size
        // whose usable area could hold the pieces' area is added, up to eight in all.
        if (sizes.size() > kTriedStock) {
            std::vector<std::size_t> tried(sizes.begin(), sizes.begin() + kTriedStock / 2);
            for (auto s = sizes.rbegin(); s != sizes.rend() && tried.size() < kTriedStock; ++s) {
                if (areaOf(*s) >= area &&
                    std::find(tried.begin(), tried.end(), *s) == tried.end()) {
                    tried.push_back(*s);
                }
            }
            sizes = std::move(tried);
        }
        std::optional<Candidate> best;
        std::tuple<bool, double, Tenths> bestKey;
        for (const std::size_t s : sizes) {
            const StockSheet& stock = request.sheets[s];
            for (const Split split : {Split::ShorterLeftover, Split::LargerRect}) {
                // Each try fills a copy of the counts, but the tree is shared: it is unset as
                // TRIAL runs out and set again below for each kind LEFT still has.
                std::vector<int> trial = left;
                Fill fill = fillQuickly(usable(stock.length, request), usable(stock.width, request),
                                        request.gap, kinds, trial, tree, split, work);
                // The tree as it was, for the next try.
                for (const PlacedKind& placed : fill.placed) {
                    if (left[static_cast<std::size_t>(placed.kind)] > 0) {
                        tree.set(placed.kind, true);
                    }
                }
                if (fill.placed.empty()) {
                    continue;
                }
                Tenths placedArea = 0;
                for (const PlacedKind& placed : fill.placed) {
                    const Kind& kind = kinds[static_cast<std::size_t>(placed.kind)];
                    placedArea += kind.length * kind.width;
                }
                // The placed pieces come from those left, so an equal area means every piece left
                // is on this sheet.
                const bool takesAll = placedArea == area;
                // Compared as a tuple, the larger key wins. A sheet taking all pieces beats any
                // other, and among those the least stock area wins. Otherwise the higher used
                // share wins, then the larger offcut. A tie keeps the earlier try.
                const auto key =
                    std::tuple{takesAll,
                               takesAll ? -static_cast<double>(stock.length * stock.width)
                                        : static_cast<double>(fill.used) /
                                              static_cast<double>(stock.length * stock.width),
                               largestOffcut(fill, request.gap)};
                if (!best || key > bestKey) {
                    best = Candidate{s, std::move(fill)};
                    bestKey = key;
                }
            }
        }
        // No open size took a piece, so the pieces left stay counted in KINDS, unplaced.
        if (!best) {
            break;
        }
        for (const PlacedKind& placed : best->fill.placed) {
            const auto k = static_cast<std::size_t>(placed.kind);
            area -= kinds[k].length * kinds[k].width;
            kinds[k].left -= 1;
            if (--left[k] == 0) {
                tree.set(placed.kind, false);
            }
        }
        used[best->stock] += 1;
        laid.sheets.push_back(std::move(*best));
    }
    total(laid, request);
}

}  // namespace cutplan::detail
