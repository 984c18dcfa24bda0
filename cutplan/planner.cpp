#include "cutplan/planner.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace cutplan::detail {

Tenths largestOffcut(const Fill& fill, Tenths gap) {
    Tenths largest = 0;
    for (const detail::Rect& rect : fill.free) {
        largest = std::max(largest, (rect.length - gap) * (rect.width - gap));
    }
    return largest;
}

bool betterPlan(const Laid& a, const Laid& b) {
    return std::tuple{-a.placedArea, a.stockArea, a.sheets.size(), -a.largestOffcut} <
           std::tuple{-b.placedArea, b.stockArea, b.sheets.size(), -b.largestOffcut};
}

namespace {

// The passes at most: each lays out every sheet again, weighing the pieces
// that ended on poorly used sheets more, so that the next pass places them
// earlier (the hard pieces first, the easy ones to fill the gaps).
constexpr int kPasses = 60;
// The largest pieces each sheet is tried built round.
constexpr std::size_t kSeeded = 6;

class Planner {
  public:
    Planner(const Request& request, std::vector<Kind> kinds)
        : request_(request), kinds_(std::move(kinds)), all_(detail::strategies()) {}

    std::int64_t work() const { return work_; }

    // The sheets one after another, each the fullest the strategies find for
    // the pieces left, their area weighed by WEIGHT; MORE orders near the
    // strategies' tried on each sheet as well.
    Laid lay(const std::vector<double>& weight, int more, std::uint64_t pass) {
        std::vector<Kind> kinds = kinds_;
        long pieces = 0;
        for (const Kind& kind : kinds) {
            pieces += kind.left;
        }
        std::vector<int> used(request_.sheets.size(), 0);
        Laid laid;
        while (pieces > 0) {
            std::optional<Candidate> best;
            double bestValue = 0;
            bool bestTakesAll = false;
            const auto fillWith = [&](std::size_t s, const Strategy& strategy,
                                      const std::vector<int>& order) {
                const StockSheet& stock = request_.sheets[s];
                Candidate candidate{
                    s,
                    detail::fillSheet(usable(stock.length, request_), usable(stock.width, request_),
                                      request_.gap, kinds, order, strategy, work_)};
                if (candidate.fill.placed.empty()) {
                    return;
                }
                double value = 0;
                for (const detail::PlacedKind& placed : candidate.fill.placed) {
                    const auto k = static_cast<std::size_t>(placed.kind);
                    value += weight[k] * static_cast<double>(kinds[k].area);
                }
                value /= static_cast<double>(stock.length * stock.width);
                const bool takesAll = static_cast<long>(candidate.fill.placed.size()) == pieces;
                if (!best || better(candidate, value, takesAll, *best, bestValue, bestTakesAll)) {
                    best = std::move(candidate);
                    bestValue = value;
                    bestTakesAll = takesAll;
                }
            };
            const auto tryFill = [&](std::size_t s, const Strategy& strategy, std::uint64_t seed) {
                fillWith(s, strategy, detail::orderOf(kinds, strategy.order, seed));
            };
            std::vector<std::size_t> open;
            for (std::size_t s = 0; s < request_.sheets.size(); ++s) {
                if (request_.sheets[s].count == 0 || used[s] < request_.sheets[s].count) {
                    open.push_back(s);
                }
            }
            for (const std::size_t s : open) {
                for (const Strategy& strategy : all_) {
                    tryFill(s, strategy, 0);
                }
            }
            // Each of the largest pieces left put first: the sheet is built
            // round it, a combination the orders alone may never try.
            std::vector<int> largest = detail::orderOf(kinds, Order::Area);
            std::erase_if(largest,
                          [&](int k) { return kinds[static_cast<std::size_t>(k)].left == 0; });
            for (std::size_t first = 0; first < largest.size() && first < kSeeded && !bestTakesAll;
                 ++first) {
                std::vector<int> order = {largest[first]};
                for (const int k : largest) {
                    if (k != largest[first]) {
                        order.push_back(k);
                    }
                }
                for (const std::size_t s : open) {
                    for (const Fit fit : {Fit::ShortSide, Fit::Area}) {
                        for (const Split split : {Split::ShorterLeftover, Split::LargerRect}) {
                            fillWith(s, {Order::Area, fit, split, Take::ByPiece}, order);
                        }
                    }
                }
            }
            for (int t = 0; t < more && !bestTakesAll; ++t) {
                const std::uint64_t seed = ((pass * 7919 + laid.sheets.size() + 1) * 1'000'003ULL) +
                                           static_cast<std::uint64_t>(t);
                for (const std::size_t s : open) {
                    tryFill(s, all_[static_cast<std::size_t>(t) % all_.size()], seed);
                }
            }
            if (!best) {
                break;
            }
            used[best->stock] += 1;
            for (const detail::PlacedKind& placed : best->fill.placed) {
                kinds[static_cast<std::size_t>(placed.kind)].left -= 1;
            }
            pieces -= static_cast<long>(best->fill.placed.size());
            const StockSheet& stock = request_.sheets[best->stock];
            laid.stockArea += stock.length * stock.width;
            laid.placedArea += best->fill.used;
            laid.largestOffcut =
                std::max(laid.largestOffcut, largestOffcut(best->fill, request_.gap));
            laid.sheets.push_back(std::move(*best));
        }
        return laid;
    }

    // Moves pieces between the least used sheet and another so that one of
    // the two comes out fuller than either was, or the least used one empty:
    // a plan's last sheets are its emptiest, and emptying one saves a sheet.
    // Returns whether it changed LAID.
    bool rebalance(Laid& laid, int tries, std::uint64_t seed, std::int64_t work) {
        if (laid.sheets.size() < 2) {
            return false;
        }
        const auto fullness = [&](const Candidate& c) {
            const StockSheet& stock = request_.sheets[c.stock];
            return static_cast<double>(c.fill.used) /
                   static_cast<double>(stock.length * stock.width);
        };
        std::vector<std::size_t> byUse(laid.sheets.size());
        for (std::size_t i = 0; i < byUse.size(); ++i) {
            byUse[i] = i;
        }
        std::stable_sort(byUse.begin(), byUse.end(), [&](std::size_t a, std::size_t b) {
            return fullness(laid.sheets[a]) < fullness(laid.sheets[b]);
        });
        const std::size_t emptiest = byUse[0];
        for (std::size_t o = 1; o < byUse.size() && work_ < work; ++o) {
            const std::size_t other = byUse[o];
            std::vector<Kind> pool = kinds_;
            for (Kind& kind : pool) {
                kind.left = 0;
            }
            for (const std::size_t i : {emptiest, other}) {
                for (const detail::PlacedKind& placed : laid.sheets[i].fill.placed) {
                    pool[static_cast<std::size_t>(placed.kind)].left += 1;
                }
            }
            const Tenths before =
                std::max(laid.sheets[emptiest].fill.used, laid.sheets[other].fill.used);
            for (int t = 0; t < tries; ++t) {
                const Strategy& strategy = all_[static_cast<std::size_t>(t) % all_.size()];
                const std::uint64_t order =
                    t < static_cast<int>(all_.size()) ? 0 : seed * 104729 + t;
                Candidate first{laid.sheets[other].stock,
                                fillOn(laid.sheets[other].stock, pool, strategy, order)};
                std::vector<Kind> rest = pool;
                for (const detail::PlacedKind& placed : first.fill.placed) {
                    rest[static_cast<std::size_t>(placed.kind)].left -= 1;
                }
                const bool emptied = std::all_of(rest.begin(), rest.end(),
                                                 [](const Kind& kind) { return kind.left == 0; });
                if (emptied) {
                    laid.sheets[other] = std::move(first);
                    laid.sheets.erase(laid.sheets.begin() + static_cast<std::ptrdiff_t>(emptiest));
                    return true;
                }
                if (first.fill.used <= before) {
                    continue;
                }
                // The rest must go whole onto the emptiest sheet's stock.
                for (const Strategy& again : all_) {
                    Candidate second{laid.sheets[emptiest].stock,
                                     fillOn(laid.sheets[emptiest].stock, rest, again, 0)};
                    if (second.fill.placed.size() == laid.sheets[emptiest].fill.placed.size() +
                                                         laid.sheets[other].fill.placed.size() -
                                                         first.fill.placed.size()) {
                        laid.sheets[other] = std::move(first);
                        laid.sheets[emptiest] = std::move(second);
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // The plan's totals, after sheets changed.
    void total(Laid& laid) const {
        laid.stockArea = 0;
        laid.placedArea = 0;
        laid.largestOffcut = 0;
        for (const Candidate& sheet : laid.sheets) {
            const StockSheet& stock = request_.sheets[sheet.stock];
            laid.stockArea += stock.length * stock.width;
            laid.placedArea += sheet.fill.used;
            laid.largestOffcut =
                std::max(laid.largestOffcut, largestOffcut(sheet.fill, request_.gap));
        }
    }

  private:
    Fill fillOn(std::size_t s, const std::vector<Kind>& kinds, const Strategy& strategy,
                std::uint64_t seed) {
        const StockSheet& stock = request_.sheets[s];
        return detail::fillSheet(usable(stock.length, request_), usable(stock.width, request_),
                                 request_.gap, kinds, detail::orderOf(kinds, strategy.order, seed),
                                 strategy, work_);
    }

    // Whether A is a better next sheet than B: one that takes every piece
    // left for the least stock area, else the one of more weighed area for
    // its own; ties keep the larger offcut, then the earlier try.
    bool better(const Candidate& a, double aValue, bool aTakesAll, const Candidate& b,
                double bValue, bool bTakesAll) const {
        const auto area = [&](const Candidate& c) {
            return request_.sheets[c.stock].length * request_.sheets[c.stock].width;
        };
        if (aTakesAll != bTakesAll) {
            return aTakesAll;
        }
        if (aTakesAll && area(a) != area(b)) {
            return area(a) < area(b);
        }
        if (!aTakesAll && aValue != bValue) {
            return aValue > bValue;
        }
        return largestOffcut(a.fill, request_.gap) > largestOffcut(b.fill, request_.gap);
    }

    const Request& request_;
    const std::vector<Kind> kinds_;
    const std::vector<Strategy> all_;
    std::int64_t work_ = 0;
};

// Each kind's new weight after a pass: the mean, over its pieces, of how
// poorly their sheets were used (a sheet's area over its pieces' area).
void reweigh(std::vector<double>& weight, const Laid& laid, const Request& request) {
    std::vector<double> sum(weight.size(), 0);
    std::vector<int> count(weight.size(), 0);
    for (const Candidate& sheet : laid.sheets) {
        const StockSheet& stock = request.sheets[sheet.stock];
        const double poor = static_cast<double>(stock.length * stock.width) /
                            static_cast<double>(std::max<Tenths>(1, sheet.fill.used));
        for (const detail::PlacedKind& placed : sheet.fill.placed) {
            sum[static_cast<std::size_t>(placed.kind)] += poor;
            count[static_cast<std::size_t>(placed.kind)] += 1;
        }
    }
    for (std::size_t k = 0; k < weight.size(); ++k) {
        if (count[k] > 0) {
            weight[k] = 0.5 * weight[k] + 0.5 * sum[k] / count[k];
        }
    }
}

}  // namespace

Laid search(const Request& request, const std::vector<Kind>& kinds, std::int64_t work) {
    Planner planner(request, kinds);
    std::vector<double> weight(kinds.size(), 1.0);
    std::optional<Laid> best;
    for (int pass = 0; pass < kPasses && planner.work() < work * 3 / 4; ++pass) {
        // The first pass tries the strategies alone; later ones orders near them too.
        Laid laid = planner.lay(weight, pass == 0 ? 0 : 4, static_cast<std::uint64_t>(pass));
        reweigh(weight, laid, request);
        if (!best || betterPlan(laid, *best)) {
            best = std::move(laid);
        }
    }
    for (std::uint64_t round = 1;
         planner.work() < work && planner.rebalance(*best, 200, round, work); ++round) {
    }
    planner.total(*best);
    return std::move(*best);
}

}  // namespace cutplan::detail
