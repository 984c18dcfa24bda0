#include "cutplan/strip_fill.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace cutplan::detail {
namespace {

// A set kept costs about as much as four places looked at by the fills.
constexpr std::int64_t kSetCost = 4;

// The sets a knapsack keeps: each the most value for its size, no larger set
// worth less. Sets live in one arena, each naming the set it grew from, so
// that an earlier best can still be read back after more items came in.
class Sets {
  public:
    Sets() { arena_.push_back({0, 0, -1, -1, 0}); }

    // Item ID, SIZE x VALUE, COUNT times at most, within CAPACITY.
    void add(int id, Tenths size, double value, int count, Tenths capacity, Work& work) {
        if (size <= 0 || size > capacity) {
            return;
        }
        count = static_cast<int>(std::min<Tenths>(count, capacity / size));
        // In chunks of 1, 2, 4, ...: any number up to COUNT is a sum of them.
        for (int chunk = 1; count > 0 && !work.out(); chunk *= 2) {
            const int copies = std::min(chunk, count);
            count -= copies;
            std::vector<int> grown;
            for (const int s : front_) {
                const Tenths reach = arena_[static_cast<std::size_t>(s)].size + size * copies;
                if (reach <= capacity) {
                    arena_.push_back({reach,
                                      arena_[static_cast<std::size_t>(s)].value + value * copies, s,
                                      id, copies});
                    grown.push_back(static_cast<int>(arena_.size()) - 1);
                }
            }
            merge(grown);
            work.spend(kSetCost * static_cast<std::int64_t>(front_.size()));
            if (arena_.size() > kMostStates) {
                compact(work);
            }
        }
    }

    // The set of most value so far, as an arena index.
    int best() const { return front_.back(); }
    double valueOf(int set) const { return arena_[static_cast<std::size_t>(set)].value; }

    // The items of a set, each as often as it was taken.
    std::vector<int> items(int set) const {
        std::vector<int> out;
        for (int s = set; s > 0; s = arena_[static_cast<std::size_t>(s)].parent) {
            const State& state = arena_[static_cast<std::size_t>(s)];
            out.insert(out.end(), static_cast<std::size_t>(state.copies), state.id);
        }
        return out;
    }

  private:
    struct State {
        Tenths size;
        double value;
        int parent;
        int id;
        int copies;
    };

    // Joins GROWN to the front, keeping of each size the best and dropping a
    // set a smaller one is worth as much as.
    void merge(const std::vector<int>& grown) {
        // Both are in order of size already: the grown sets are the front's
        // each one item larger.
        std::vector<int> all(front_.size() + grown.size());
        std::merge(front_.begin(), front_.end(), grown.begin(), grown.end(), all.begin(),
                   [&](int a, int b) {
                       return arena_[static_cast<std::size_t>(a)].size <
                              arena_[static_cast<std::size_t>(b)].size;
                   });
        front_.clear();
        for (const int s : all) {
            if (front_.empty() || arena_[static_cast<std::size_t>(s)].value >
                                      arena_[static_cast<std::size_t>(front_.back())].value) {
                front_.push_back(s);
            }
        }
        // Many sizes, each a little better: keep an even spread, and the best.
        if (front_.size() > kMostSets) {
            std::vector<int> spread;
            for (std::size_t i = 0; i < kMostSets; ++i) {
                spread.push_back(front_[i * (front_.size() - 1) / (kMostSets - 1)]);
            }
            front_ = std::move(spread);
        }
    }

    // The arena kept to the sets the front still grows from, once it holds
    // this many: sets no longer on the front are dropped, so that the arena
    // never grows with the number of items.
    void compact(Work& work) {
        std::vector<State> kept = {arena_[0]};
        std::vector<int> moved(arena_.size(), -1);
        moved[0] = 0;
        for (int& s : front_) {
            // The chain from the set down to the first one kept, copied from
            // its far end.
            std::vector<int> chain;
            for (int at = s; moved[static_cast<std::size_t>(at)] < 0;
                 at = arena_[static_cast<std::size_t>(at)].parent) {
                chain.push_back(at);
            }
            for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
                State state = arena_[static_cast<std::size_t>(*at)];
                state.parent = moved[static_cast<std::size_t>(state.parent)];
                moved[static_cast<std::size_t>(*at)] = static_cast<int>(kept.size());
                kept.push_back(state);
            }
            s = moved[static_cast<std::size_t>(s)];
        }
        work.spend(static_cast<std::int64_t>(arena_.size()));
        arena_ = std::move(kept);
    }

    static constexpr std::size_t kMostSets = 200;
    static constexpr std::size_t kMostStates = 1 << 16;
    std::vector<State> arena_;
    std::vector<int> front_ = {0};
};

// A piece as it lies in a strip: its kind, its size along the strip and
// across it (the strip's width it needs).
struct Lying {
    int kind;
    Tenths along;
    Tenths across;
};

// The pieces of a strip LENGTH long and at most ACROSS wide, from the counts
// LEFT: each kind lying with its longer side across that still fits.
std::vector<Lying> stripOf(Tenths length, Tenths across, const std::vector<Kind>& kinds,
                           const std::vector<int>& left, const std::vector<double>& value,
                           Work& work) {
    std::vector<Lying> ways;
    std::vector<Item> items;
    work.spend(static_cast<std::int64_t>(kinds.size()));
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (left[k] == 0) {
            continue;
        }
        std::optional<Lying> way;
        for (const bool turn : {false, true}) {
            const Tenths a = turn ? kinds[k].width : kinds[k].length;
            const Tenths c = turn ? kinds[k].length : kinds[k].width;
            if (a <= length && c <= across && (!way || c > way->across)) {
                way = Lying{static_cast<int>(k), a, c};
            }
        }
        if (way) {
            ways.push_back(*way);
            items.push_back({way->along, value[k], left[k]});
        }
    }
    std::vector<Lying> out;
    for (const int i : knapsack(items, length, work)) {
        out.push_back(ways[static_cast<std::size_t>(i)]);
    }
    return out;
}

// The strips worth laying: for each width a strip may have, the value of
// its best pieces (counted loosely: a kind may lie both ways in one), found
// by one knapsack fed the pieces from the narrowest way across up.
struct StripKind {
    Tenths across;
    double value;
    std::vector<Lying> pieces;
};
std::vector<StripKind> stripKinds(Tenths length, Tenths width, const std::vector<Kind>& kinds,
                                  const std::vector<int>& left, const std::vector<double>& value,
                                  Work& work) {
    std::vector<Lying> ways;
    work.spend(static_cast<std::int64_t>(kinds.size()));
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        for (const bool turn : {false, true}) {
            const Tenths a = turn ? kinds[k].width : kinds[k].length;
            const Tenths c = turn ? kinds[k].length : kinds[k].width;
            if (left[k] > 0 && a <= length && c <= width && !(turn && a == c)) {
                ways.push_back({static_cast<int>(k), a, c});
            }
        }
    }
    std::stable_sort(ways.begin(), ways.end(),
                     [](const Lying& a, const Lying& b) { return a.across < b.across; });
    Sets sets;
    std::vector<StripKind> out;
    for (std::size_t i = 0; i < ways.size(); ++i) {
        const Lying& way = ways[i];
        const auto k = static_cast<std::size_t>(way.kind);
        sets.add(static_cast<int>(i), way.along, value[k], left[k], length, work);
        if (i + 1 < ways.size() && ways[i + 1].across == way.across) {
            continue;
        }
        const int best = sets.best();
        if (best == 0 || (!out.empty() && sets.valueOf(best) <= out.back().value)) {
            continue;  // wider for nothing more (or the work ran out first)
        }
        StripKind strip{0, sets.valueOf(best), {}};
        for (const int j : sets.items(best)) {
            const Lying& in = ways[static_cast<std::size_t>(j)];
            strip.across = std::max(strip.across, in.across);
            strip.pieces.push_back(in);
        }
        out.push_back(std::move(strip));
    }
    // And each way a piece lies, as many side by side as the strip holds:
    // the strips a sheet of long pieces is made of.
    for (const Lying& way : ways) {
        const auto k = static_cast<std::size_t>(way.kind);
        const auto times = static_cast<std::size_t>(std::min<Tenths>(left[k], length / way.along));
        out.push_back(
            {way.across, value[k] * static_cast<double>(times), std::vector<Lying>(times, way)});
    }
    return out;
}

// How many pieces of each kind PIECES holds, by kind.
std::vector<std::pair<int, int>> countsOf(const std::vector<Lying>& pieces) {
    std::vector<std::pair<int, int>> counts;
    for (const Lying& piece : pieces) {
        const auto at = std::find_if(counts.begin(), counts.end(),
                                     [&](const auto& count) { return count.first == piece.kind; });
        if (at == counts.end()) {
            counts.push_back({piece.kind, 1});
        } else {
            at->second += 1;
        }
    }
    return counts;
}

// The rectangle FILL has free at X, Y, or none.
std::optional<std::size_t> freeAt(const Fill& fill, Tenths x, Tenths y) {
    for (std::size_t i = 0; i < fill.free.size(); ++i) {
        if (fill.free[i].x == x && fill.free[i].y == y) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<int> knapsack(const std::vector<Item>& items, Tenths capacity, Work& work) {
    Sets sets;
    for (std::size_t i = 0; i < items.size(); ++i) {
        sets.add(static_cast<int>(i), items[i].size, items[i].value, items[i].count, capacity,
                 work);
    }
    return sets.items(sets.best());
}

Fill fillByStrips(Tenths length, Tenths width, Tenths gap, const std::vector<Kind>& kinds,
                  const std::vector<double>& value, bool across, const Strategy& rest, int forced,
                  Work& work) {
    if (across) {
        std::swap(length, width);
    }
    std::vector<int> left(kinds.size());
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        left[k] = kinds[k].left;
    }
    // A strip round the piece FORCED, lying the narrower way across that fits.
    std::vector<std::vector<Lying>> chosen;
    Tenths room = width;
    if (forced >= 0 && left[static_cast<std::size_t>(forced)] > 0) {
        const Kind& kind = kinds[static_cast<std::size_t>(forced)];
        std::optional<Lying> way;
        for (const bool turn : {false, true}) {
            const Tenths a = turn ? kind.width : kind.length;
            const Tenths c = turn ? kind.length : kind.width;
            if (a <= length && c <= width && (!way || c < way->across)) {
                way = Lying{forced, a, c};
            }
        }
        if (way) {
            left[static_cast<std::size_t>(forced)] -= 1;
            std::vector<Lying> strip = {*way};
            for (const Lying& beside :
                 stripOf(length - way->along, way->across, kinds, left, value, work)) {
                strip.push_back(beside);
                left[static_cast<std::size_t>(beside.kind)] -= 1;
            }
            // Counted again when laid.
            for (const Lying& piece : strip) {
                left[static_cast<std::size_t>(piece.kind)] += 1;
            }
            room -= way->across;
            chosen.push_back(std::move(strip));
        }
    }
    // Which strips, and how many of each, share the sheet's width left.
    std::vector<int> after = left;
    for (const std::vector<Lying>& strip : chosen) {
        for (const Lying& piece : strip) {
            after[static_cast<std::size_t>(piece.kind)] -= 1;
        }
    }
    const std::vector<StripKind> strips = stripKinds(length, room, kinds, after, value, work);
    std::vector<Item> items;
    for (const StripKind& strip : strips) {
        Tenths times = room / strip.across;
        for (const auto& [k, uses] : countsOf(strip.pieces)) {
            times = std::min<Tenths>(times, after[static_cast<std::size_t>(k)] / uses);
        }
        work.spend(static_cast<std::int64_t>(strip.pieces.size()));
        items.push_back({strip.across, strip.value, static_cast<int>(std::max<Tenths>(times, 1))});
    }
    std::vector<const StripKind*> more;
    for (const int s : knapsack(items, room, work)) {
        more.push_back(&strips[static_cast<std::size_t>(s)]);
    }
    std::stable_sort(more.begin(), more.end(),
                     [](const StripKind* a, const StripKind* b) { return a->across > b->across; });
    for (const StripKind* strip : more) {
        chosen.push_back(strip->pieces);
    }

    // Each strip laid as chosen, or where its pieces are gone by then, with
    // the best of those left; its widest piece first.
    Fill fill;
    fill.free.push_back({0, 0, length, width});
    Tenths y = 0;
    for (const std::vector<Lying>& strip : chosen) {
        Tenths stripWidth = 0;
        for (const Lying& piece : strip) {
            stripWidth = std::max(stripWidth, piece.across);
        }
        bool there = true;
        for (const auto& [k, need] : countsOf(strip)) {
            there = there && need <= left[static_cast<std::size_t>(k)];
        }
        work.spend(static_cast<std::int64_t>(strip.size()));
        std::vector<Lying> pieces =
            there ? strip : stripOf(length, stripWidth, kinds, left, value, work);
        if (pieces.empty()) {
            continue;
        }
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const Lying& a, const Lying& b) { return a.across > b.across; });
        Tenths x = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const std::optional<std::size_t> at = freeAt(fill, x, y);
            if (!at) {
                break;
            }
            const Lying& piece = pieces[i];
            const auto k = static_cast<std::size_t>(piece.kind);
            placeCut(fill, *at, piece.kind, piece.along, piece.across, kinds[k].area, gap, i == 0);
            left[k] -= 1;
            x += piece.along;
        }
        y += pieces.front().across;
    }
    work.spend(static_cast<std::int64_t>(kinds.size()));
    fillRest(fill, gap, kinds, left, orderOf(kinds, rest.order), rest, work);
    if (across) {
        for (PlacedKind& placed : fill.placed) {
            std::swap(placed.at.x, placed.at.y);
            std::swap(placed.at.length, placed.at.width);
        }
        for (Rect& rect : fill.free) {
            std::swap(rect.x, rect.y);
            std::swap(rect.length, rect.width);
        }
    }
    return fill;
}

}  // namespace cutplan::detail
