#include "cutplan/planner.h"

#include "cutplan/quick_fill.h"
#include "cutplan/strip_fill.h"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>

namespace cutplan::detail {

namespace {

// The passes at most: each lays out every sheet again, weighing the pieces
// that ended on poorly used sheets more, so that the next pass places them
// earlier (the hard pieces first, the easy ones to fill the gaps).
constexpr int kPasses = 20;
// The fullest sheets a deep search judges by finishing the plan from each.
constexpr int kPilot = 5;
// The largest pieces each sheet is tried built round.
constexpr std::size_t kSeeded = 6;

class Planner {
  public:
    // DEEP: sheets of strips among the candidates, and each sheet judged by
    // finishing the plan from it.
    Planner(const Request& request, std::vector<Kind> kinds, bool deep, Work& work)
        : request_(request),
          kinds_(std::move(kinds)),
          all_(detail::strategies()),
          strips_(deep),
          work_(work) {
        work_.spend(6 * static_cast<std::int64_t>(kinds_.size()));
        // An order depends on the pieces' sizes alone: made once.
        for (const Order order : {Order::Area, Order::LongSide, Order::ShortSide, Order::Perimeter,
                                  Order::Length, Order::Width}) {
            orders_[static_cast<std::size_t>(order)] = detail::orderOf(kinds_, order);
        }
    }

    // The sheets one after another, each the fullest the strategies find for
    // the pieces left, their area weighed by WEIGHT; MORE orders near the
    // strategies' tried on each sheet as well. With PILOT, each sheet is the
    // one of the PILOT fullest whose plan, finished by the few strategies,
    // comes out best: a sheet a little less full that leaves pieces which go
    // together is taken over the fullest.
    Laid lay(const std::vector<double>& weight, int more, std::uint64_t pass, int pilot) {
        return lay(kinds_, std::vector<int>(request_.sheets.size(), 0), weight, more, pass, pilot,
                   all_);
    }

    // The same from KINDS left, USED sheets of each stock gone, trying
    // STRATEGIES (with strips and the seeded builds only where they are all).
    // Where the work runs out, the quick fills lay what is left.
    Laid lay(std::vector<Kind> kinds, std::vector<int> used, const std::vector<double>& weight,
             int more, std::uint64_t pass, int pilot, const std::vector<Strategy>& strategies) {
        long pieces = 0;
        for (const Kind& kind : kinds) {
            pieces += kind.left;
        }
        work_.spend(static_cast<std::int64_t>(kinds.size()));
        Laid laid;
        while (pieces > 0) {
            if (work_.out()) {
                layQuickly(request_, kinds, used, laid, work_);
                return laid;
            }
            // The fullest candidates so far, best first, no two taking the same pieces.
            std::vector<Scored> top;
            const std::size_t keep = static_cast<std::size_t>(std::max(pilot, 1));
            const auto takesAll = [&] { return !top.empty() && top.front().takesAll; };
            const auto addScored = [&](std::size_t s, Fill fill) {
                const StockSheet& stock = request_.sheets[s];
                Scored scored{{s, std::move(fill)}, 0, false};
                if (scored.candidate.fill.placed.empty()) {
                    return;
                }
                for (const detail::PlacedKind& placed : scored.candidate.fill.placed) {
                    const auto k = static_cast<std::size_t>(placed.kind);
                    scored.value += weight[k] * static_cast<double>(kinds[k].area);
                }
                scored.value /= static_cast<double>(stock.length * stock.width);
                scored.takesAll = static_cast<long>(scored.candidate.fill.placed.size()) == pieces;
                // Weighed, compared and kept: a look at each piece of it.
                work_.spend(static_cast<std::int64_t>(scored.candidate.fill.placed.size() * keep));
                keepAmongBest(top, std::move(scored), keep);
            };
            const auto fillWith = [&](std::size_t s, const Strategy& strategy,
                                      const std::vector<int>& order) {
                const StockSheet& stock = request_.sheets[s];
                addScored(s, detail::fillSheet(usable(stock.length, request_),
                                               usable(stock.width, request_), request_.gap, kinds,
                                               order, strategy, work_));
            };
            const auto tryFill = [&](std::size_t s, const Strategy& strategy, std::uint64_t seed) {
                if (seed != 0) {
                    work_.spend(static_cast<std::int64_t>(kinds.size()));
                }
                fillWith(s, strategy,
                         seed == 0 ? orders_[static_cast<std::size_t>(strategy.order)]
                                   : detail::orderOf(kinds, strategy.order, seed));
            };
            const std::vector<std::size_t> open = openStock(request_, used);
            work_.spend(static_cast<std::int64_t>(request_.sheets.size()));
            for (const std::size_t s : open) {
                for (const Strategy& strategy : strategies) {
                    tryFill(s, strategy, 0);
                }
            }
            // Strips whose widths add up to the sheet's, built round the
            // piece of most value: a sheet no greedy order finds.
            if (strips_ && strategies.size() == all_.size()) {
                work_.spend(static_cast<std::int64_t>(kinds.size()));
                std::vector<double> value(kinds.size());
                int forced = -1;
                for (std::size_t k = 0; k < kinds.size(); ++k) {
                    value[k] = weight[k] * static_cast<double>(kinds[k].area);
                    if (kinds[k].left > 0 &&
                        (forced < 0 || value[k] > value[static_cast<std::size_t>(forced)])) {
                        forced = static_cast<int>(k);
                    }
                }
                for (const std::size_t s : open) {
                    const StockSheet& stock = request_.sheets[s];
                    for (const bool across : {false, true}) {
                        for (const int round : {forced, -1}) {
                            addScored(s, detail::fillByStrips(
                                             usable(stock.length, request_),
                                             usable(stock.width, request_), request_.gap, kinds,
                                             value, across,
                                             {Order::Area, Fit::ShortSide, Split::ShorterLeftover,
                                              Take::BySmallestRect},
                                             round, work_));
                        }
                    }
                }
            }
            // Each of the largest pieces left put first: the sheet is built
            // round it, a combination the orders alone may never try.
            const std::size_t seeded = strategies.size() == all_.size() ? kSeeded : 0;
            std::vector<int> largest;
            if (seeded > 0) {
                work_.spend(static_cast<std::int64_t>(kinds.size()));
                largest = orders_[static_cast<std::size_t>(Order::Area)];
                std::erase_if(largest,
                              [&](int k) { return kinds[static_cast<std::size_t>(k)].left == 0; });
            }
            for (std::size_t first = 0; first < largest.size() && first < seeded && !takesAll();
                 ++first) {
                work_.spend(static_cast<std::int64_t>(largest.size()));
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
            for (int t = 0; t < more && !takesAll(); ++t) {
                const std::uint64_t seed = ((pass * 7919 + laid.sheets.size() + 1) * 1'000'003ULL) +
                                           static_cast<std::uint64_t>(t);
                for (const std::size_t s : open) {
                    tryFill(s, all_[static_cast<std::size_t>(t) % all_.size()], seed);
                }
            }
            std::optional<Candidate> best;
            if (top.size() > 1 && !takesAll() && !work_.out()) {
                // Each finished by the few strategies: fewer sheets, then the
                // full ones fuller (the emptiest emptier), wins.
                std::optional<std::pair<std::size_t, double>> bestEnd;
                for (std::size_t i = 0; i < top.size() && !work_.out(); ++i) {
                    work_.spend(static_cast<std::int64_t>(kinds.size()));
                    std::vector<Kind> rest = kinds;
                    std::vector<int> restUsed = used;
                    restUsed[top[i].candidate.stock] += 1;
                    for (const detail::PlacedKind& placed : top[i].candidate.fill.placed) {
                        rest[static_cast<std::size_t>(placed.kind)].left -= 1;
                    }
                    const Laid finished = lay(rest, restUsed, weight, 0, pass, 0, few_);
                    double squares = useOf(top[i].candidate) * useOf(top[i].candidate);
                    for (const Candidate& sheet : finished.sheets) {
                        squares += useOf(sheet) * useOf(sheet);
                    }
                    const std::pair<std::size_t, double> end{finished.sheets.size(), -squares};
                    if (!bestEnd || end < *bestEnd) {
                        bestEnd = end;
                        best = top[i].candidate;
                    }
                }
            }
            if (!best && !top.empty()) {
                best = std::move(top.front().candidate);
            }
            if (!best) {
                break;
            }
            used[best->stock] += 1;
            for (const detail::PlacedKind& placed : best->fill.placed) {
                kinds[static_cast<std::size_t>(placed.kind)].left -= 1;
            }
            pieces -= static_cast<long>(best->fill.placed.size());
            work_.spend(static_cast<std::int64_t>(best->fill.placed.size()));
            laid.sheets.push_back(std::move(*best));
        }
        total(laid, request_);
        return laid;
    }

  private:
    struct Scored {
        Candidate candidate;
        double value = 0;
        bool takesAll = false;
    };

    // Puts SCORED among the KEEP best of TOP, in order, where no other takes
    // the same pieces.
    void keepAmongBest(std::vector<Scored>& top, Scored scored, std::size_t keep) const {
        const auto pieces = [](const Candidate& c) {
            std::vector<int> out;
            for (const detail::PlacedKind& placed : c.fill.placed) {
                out.push_back(placed.kind);
            }
            std::sort(out.begin(), out.end());
            return out;
        };
        if (keep > 1) {
            const std::vector<int> mine = pieces(scored.candidate);
            for (std::size_t i = 0; i < top.size(); ++i) {
                if (top[i].candidate.stock == scored.candidate.stock &&
                    pieces(top[i].candidate) == mine) {
                    if (!better(scored.candidate, scored.value, scored.takesAll, top[i].candidate,
                                top[i].value, top[i].takesAll)) {
                        return;
                    }
                    top.erase(top.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            }
        }
        auto at = top.begin();
        while (at != top.end() && !better(scored.candidate, scored.value, scored.takesAll,
                                          at->candidate, at->value, at->takesAll)) {
            ++at;
        }
        top.insert(at, std::move(scored));
        if (top.size() > keep) {
            top.pop_back();
        }
    }

    // The share of a sheet's stock its pieces use.
    double useOf(const Candidate& c) const {
        const StockSheet& stock = request_.sheets[c.stock];
        return static_cast<double>(c.fill.used) / static_cast<double>(stock.length * stock.width);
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
    const bool strips_;
    Work& work_;
    std::array<std::vector<int>, 6> orders_;  // by Order, seed 0
    // The few strategies that finish a plan to judge a sheet by.
    const std::vector<Strategy> few_ = {
        {Order::Area, Fit::ShortSide, Split::ShorterLeftover, Take::ByPiece},
        {Order::Area, Fit::Area, Split::LargerRect, Take::ByPiece},
        {Order::Area, Fit::ShortSide, Split::ShorterLeftover, Take::BySmallestRect},
        {Order::LongSide, Fit::ShortSide, Split::ShorterLeftover, Take::ByLowestRect},
    };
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

Laid search(const Request& request, const std::vector<Kind>& kinds, Work& work, bool deep,
            Tenths floor) {
    Planner planner(request, kinds, deep, work);
    std::vector<double> weight(kinds.size(), 1.0);
    std::optional<Laid> best;
    // A pass begun late ends with the quick fills: none begins in the last
    // quarter of the work.
    const std::int64_t late = work.left() / 4;
    for (int pass = 0;
         pass < kPasses && (pass == 0 || work.left() > late) && !(best && best->stockArea <= floor);
         ++pass) {
        // The first pass tries the strategies alone; later ones orders near
        // them too.
        Laid laid = planner.lay(weight, pass == 0 ? 0 : 4, static_cast<std::uint64_t>(pass),
                                deep ? kPilot : 0);
        reweigh(weight, laid, request);
        work.spend(static_cast<std::int64_t>(kinds.size() + laid.sheets.size()));
        if (!best || betterPlan(laid, *best)) {
            best = std::move(laid);
        }
    }
    return std::move(*best);
}

}  // namespace cutplan::detail
