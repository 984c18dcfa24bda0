#include "cutplan/pattern_plan.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "cutplan/bounds.h"
#include "cutplan/cover_lp.h"
#include "cutplan/planner.h"
#include "cutplan/strip_fill.h"

namespace cutplan::detail {
namespace {

// The most kinds patterns are sought for: the program's basis is a square of
// their number.
constexpr std::size_t kMostKinds = 120;
// The copies a kind must have on average for patterns to pay.
constexpr long kCopies = 4;
// The rounds of new patterns sought for the first demand, and for what the
// whole repeats leave.
constexpr int kRounds = 60;
constexpr int kLaterRounds = 6;
// The rounds in which the program must fall by a thousandth, or no more are
// sought.
constexpr int kStalled = 4;
// A pattern is cut without the pieces no longer asked for while those kept
// fill all but this fraction of it (one tenth).
constexpr Tenths kMostLeftOut = 10;
// The share of the work, in per cent, that finding and cutting the patterns
// may take; the search of what they leave has the rest.
constexpr std::int64_t kPatternShare = 80;

struct Pattern {
    std::size_t stock = 0;
    Fill fill;
    std::vector<int> counts;  // by kind
};

class Patterns {
  public:
    Patterns(const Request& request, const std::vector<Kind>& kinds, Work& work)
        : request_(request), kinds_(kinds), work_(work) {
        for (std::size_t s = 0; s < request.sheets.size(); ++s) {
            const StockSheet& stock = request.sheets[s];
            if (std::none_of(stock_.begin(), stock_.end(), [&](std::size_t t) {
                    return request.sheets[t].length == stock.length &&
                           request.sheets[t].width == stock.width;
                })) {
                stock_.push_back(s);
            }
            largest_ = std::max(largest_, static_cast<double>(stock.length * stock.width));
        }
    }

    // A plan by patterns for the demand of kinds_.
    Laid plan() {
        std::vector<int> demand(kinds_.size());
        for (std::size_t k = 0; k < kinds_.size(); ++k) {
            demand[k] = kinds_[k].left;
        }
        std::vector<int> used(request_.sheets.size(), 0);
        Laid laid;
        {
            const Work::Share mine(work_, work_.left() * kPatternShare / 100);
            seed(demand);
            // The first program takes three quarters of the work at most, and
            // each one after an eighth of what is left.
            for (bool first = true; !work_.out(); first = false) {
                std::optional<CoverLp> lp;
                {
                    const Work::Share pricing(work_,
                                              work_.left() * (first ? 3 : 1) / (first ? 4 : 8));
                    lp = solved(demand, first ? kRounds : kLaterRounds);
                }
                if (!lp || !cutWhole(*lp, demand, used, laid)) {
                    break;
                }
            }
        }
        // What the whole repeats leave, planned by the search.
        std::vector<Kind> rest = kinds_;
        for (std::size_t k = 0; k < rest.size(); ++k) {
            rest[k].left = demand[k];
        }
        if (std::any_of(demand.begin(), demand.end(), [](int d) { return d > 0; })) {
            // The stock the patterns left: a row used up is left out (listed
            // as none, it would count as many as needed).
            Request searched = request_;
            searched.sheets.clear();
            std::vector<std::size_t> kept;
            for (std::size_t s = 0; s < request_.sheets.size(); ++s) {
                StockSheet stock = request_.sheets[s];
                if (stock.count == 0 || used[s] < stock.count) {
                    stock.count -= stock.count == 0 ? 0 : used[s];
                    kept.push_back(s);
                    searched.sheets.push_back(stock);
                }
            }
            if (!searched.sheets.empty()) {
                Laid after = search(searched, rest, work_, true, leastStockArea(searched, rest));
                for (Candidate& sheet : after.sheets) {
                    sheet.stock = kept[sheet.stock];
                    laid.sheets.push_back(std::move(sheet));
                }
            }
        }
        total(laid, request_);
        return laid;
    }

  private:
    // The sheets the greedy fills find for DEMAND, as the first patterns
    // besides each kind's own: full ones, to start the program near its end.
    void seed(const std::vector<int>& demand) {
        std::vector<Kind> asked = kinds_;
        for (std::size_t k = 0; k < kinds_.size(); ++k) {
            asked[k].left = demand[k];
        }
        for (const std::size_t s : stock_) {
            const StockSheet& stock = request_.sheets[s];
            for (const Strategy& strategy : strategies()) {
                if (strategy.order != Order::Area && strategy.order != Order::LongSide) {
                    continue;
                }
                Fill fill =
                    fillSheet(usable(stock.length, request_), usable(stock.width, request_),
                              request_.gap, asked, orderOf(asked, strategy.order), strategy, work_);
                Pattern pattern{s, std::move(fill), std::vector<int>(kinds_.size(), 0)};
                for (const PlacedKind& placed : pattern.fill.placed) {
                    pattern.counts[static_cast<std::size_t>(placed.kind)] += 1;
                }
                remember(std::move(pattern));
            }
        }
    }

    // The program for DEMAND solved over the patterns known and those found
    // for it, or none where no pattern takes a kind still asked for.
    std::optional<CoverLp> solved(const std::vector<int>& demand, int rounds) {
        std::vector<double> asked(kinds_.size());
        std::vector<int> alone(kinds_.size());
        std::vector<double> aloneCost(kinds_.size());
        for (std::size_t k = 0; k < kinds_.size(); ++k) {
            asked[k] = demand[k];
            const std::optional<std::size_t> own = aloneOf(k);
            if (!own) {
                if (demand[k] > 0) {
                    return std::nullopt;
                }
                alone[k] = 1;
                aloneCost[k] = 1;
                continue;
            }
            alone[k] = patterns_[*own].counts[k];
            aloneCost[k] = costOf(patterns_[*own]);
        }
        CoverLp lp(asked, alone, aloneCost);
        // The program's columns past the kinds' own: the patterns known.
        columns_.assign(kinds_.size(), std::nullopt);
        for (std::size_t k = 0; k < kinds_.size(); ++k) {
            columns_[k] = aloneOf(k);
        }
        for (std::size_t p = 0; p < patterns_.size(); ++p) {
            lp.add(patterns_[p].counts, costOf(patterns_[p]));
            columns_.push_back(p);
        }
        std::vector<double> costs;
        for (int round = 0; round < rounds && !work_.out(); ++round) {
            lp.solve(work_);
            costs.push_back(lp.cost());
            if (costs.size() > kStalled &&
                costs[costs.size() - 1 - kStalled] - costs.back() < costs.back() / 1000) {
                break;
            }
            if (!priceNew(lp, demand)) {
                break;
            }
        }
        return lp;
    }

    // New patterns worth more at the program's prices than their stock
    // costs, added to it; false where none is found.
    bool priceNew(CoverLp& lp, const std::vector<int>& demand) {
        const std::vector<double>& prices = lp.prices();
        std::vector<Kind> bounded = kinds_;
        std::vector<double> value(kinds_.size());
        for (std::size_t k = 0; k < kinds_.size(); ++k) {
            bounded[k].left = demand[k];
            value[k] = std::max(0.0, prices[k]);
        }
        // The kinds by their worth for their area, the most first.
        std::vector<int> byWorth;
        for (std::size_t k = 0; k < kinds_.size(); ++k) {
            if (demand[k] > 0 && value[k] > 0) {
                byWorth.push_back(static_cast<int>(k));
            }
        }
        std::stable_sort(byWorth.begin(), byWorth.end(), [&](int a, int b) {
            const auto at = [&](int k) { return static_cast<std::size_t>(k); };
            return value[at(a)] * static_cast<double>(kinds_[at(b)].length * kinds_[at(b)].width) >
                   value[at(b)] * static_cast<double>(kinds_[at(a)].length * kinds_[at(a)].width);
        });
        work_.spend(static_cast<std::int64_t>(kinds_.size()) * 4);
        bool added = false;
        for (const std::size_t s : stock_) {
            const StockSheet& stock = request_.sheets[s];
            const Tenths length = usable(stock.length, request_);
            const Tenths width = usable(stock.width, request_);
            std::vector<Fill> found;
            for (const bool across : {false, true}) {
                found.push_back(fillByStrips(
                    length, width, request_.gap, bounded, value, across,
                    {Order::Area, Fit::ShortSide, Split::ShorterLeftover, Take::BySmallestRect}, -1,
                    work_));
            }
            for (const Fit fit : {Fit::ShortSide, Fit::Area}) {
                for (const Take take : {Take::ByPiece, Take::BySmallestRect}) {
                    found.push_back(fillSheet(length, width, request_.gap, bounded, byWorth,
                                              {Order::Area, fit, Split::ShorterLeftover, take},
                                              work_));
                }
            }
            for (Fill& fill : found) {
                Pattern pattern{s, std::move(fill), std::vector<int>(kinds_.size(), 0)};
                double worth = 0;
                for (const PlacedKind& placed : pattern.fill.placed) {
                    pattern.counts[static_cast<std::size_t>(placed.kind)] += 1;
                    worth += value[static_cast<std::size_t>(placed.kind)];
                }
                const double cost = costOf(pattern);
                if (worth <= cost * (1 + 1e-9) || pattern.fill.placed.empty()) {
                    continue;
                }
                if (const auto p = remember(std::move(pattern))) {
                    lp.add(patterns_[*p].counts, cost);
                    columns_.push_back(*p);
                    added = true;
                }
            }
        }
        return added;
    }

    // Cuts each pattern as many whole times as the program cuts it, as
    // stock allows, the patterns cut most often first; a piece no longer
    // asked for is left as glass, while the pieces kept fill most of the
    // pattern still. False where none is cut.
    bool cutWhole(const CoverLp& lp, std::vector<int>& demand, std::vector<int>& used, Laid& laid) {
        const std::vector<double> times = lp.times();
        std::vector<std::size_t> order;
        for (std::size_t c = 0; c < times.size(); ++c) {
            if (times[c] >= 1 - 1e-9 && columns_[c]) {
                order.push_back(c);
            }
        }
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return times[a] > times[b]; });
        bool cut = false;
        for (const std::size_t c : order) {
            const Pattern& pattern = patterns_[*columns_[c]];
            const StockSheet& stock = request_.sheets[pattern.stock];
            auto copies = static_cast<long>(times[c] + 1e-9);
            if (stock.count > 0) {
                copies = std::min<long>(copies, stock.count - used[pattern.stock]);
            }
            for (long copy = 0; copy < copies; ++copy) {
                Candidate sheet{pattern.stock, pattern.fill};
                if (!keepAsked(sheet.fill, demand)) {
                    break;
                }
                work_.spend(static_cast<std::int64_t>(pattern.fill.placed.size()));
                used[pattern.stock] += 1;
                laid.sheets.push_back(std::move(sheet));
                cut = true;
            }
        }
        return cut;
    }

    // Leaves out of FILL the pieces DEMAND no longer asks for, their places
    // left as glass, and takes those kept from DEMAND; false, and DEMAND as
    // it was, where those kept would fill less than most of it.
    bool keepAsked(Fill& fill, std::vector<int>& demand) const {
        std::vector<int> left = demand;
        Tenths kept = 0;
        Tenths all = 0;
        std::vector<PlacedKind> placed;
        for (const PlacedKind& piece : fill.placed) {
            const auto k = static_cast<std::size_t>(piece.kind);
            all += kinds_[k].area;
            if (left[k] > 0) {
                left[k] -= 1;
                kept += kinds_[k].area;
                placed.push_back(piece);
            } else {
                fill.free.push_back(piece.at);
            }
        }
        if (kept * kMostLeftOut < all * (kMostLeftOut - 1)) {
            return false;
        }
        fill.placed = std::move(placed);
        fill.used = kept;
        demand = std::move(left);
        return true;
    }

    // The pattern of kind K alone that costs least a piece, found once.
    std::optional<std::size_t> aloneOf(std::size_t k) {
        if (alone_.size() < kinds_.size()) {
            alone_.assign(kinds_.size(), std::nullopt);
            for (std::size_t kind = 0; kind < kinds_.size(); ++kind) {
                std::optional<std::pair<double, Pattern>> best;
                for (const std::size_t s : stock_) {
                    const StockSheet& stock = request_.sheets[s];
                    std::vector<Kind> one = kinds_;
                    for (std::size_t other = 0; other < one.size(); ++other) {
                        one[other].left = other == kind ? kinds_[kind].left : 0;
                    }
                    for (const Split split : {Split::ShorterLeftover, Split::LargerRect}) {
                        Pattern pattern{
                            s,
                            fillSheet(usable(stock.length, request_), usable(stock.width, request_),
                                      request_.gap, one, {static_cast<int>(kind)},
                                      {Order::Area, Fit::ShortSide, split, Take::ByPiece}, work_),
                            std::vector<int>(kinds_.size(), 0)};
                        pattern.counts[kind] = static_cast<int>(pattern.fill.placed.size());
                        if (pattern.counts[kind] == 0) {
                            continue;
                        }
                        const double each = costOf(pattern) / pattern.counts[kind];
                        if (!best || each < best->first) {
                            best = std::pair{each, std::move(pattern)};
                        }
                    }
                }
                if (best) {
                    alone_[kind] = remember(std::move(best->second));
                }
            }
        }
        return alone_[k];
    }

    // PATTERN among those known: its index, or none where it was known.
    std::optional<std::size_t> remember(Pattern pattern) {
        const auto key = std::pair{pattern.stock, pattern.counts};
        const auto [at, added] = known_.try_emplace(key, patterns_.size());
        work_.spend(static_cast<std::int64_t>(kinds_.size()));
        if (!added) {
            return std::nullopt;
        }
        patterns_.push_back(std::move(pattern));
        return patterns_.size() - 1;
    }

    double costOf(const Pattern& pattern) const {
        const StockSheet& stock = request_.sheets[pattern.stock];
        return static_cast<double>(stock.length * stock.width) / largest_;
    }

    const Request& request_;
    const std::vector<Kind>& kinds_;
    Work& work_;
    std::vector<std::size_t> stock_;  // one of each size
    double largest_ = 1;
    std::vector<Pattern> patterns_;
    std::map<std::pair<std::size_t, std::vector<int>>, std::size_t> known_;
    std::vector<std::optional<std::size_t>> alone_;
    std::vector<std::optional<std::size_t>> columns_;  // the program's column: its pattern
};

}  // namespace

bool suitsPatterns(const std::vector<Kind>& kinds) {
    long pieces = 0;
    std::size_t asked = 0;
    for (const Kind& kind : kinds) {
        pieces += kind.left;
        asked += kind.left > 0 ? 1 : 0;
    }
    return asked > 0 && asked <= kMostKinds && pieces >= kCopies * static_cast<long>(asked);
}

Laid planByPatterns(const Request& request, const std::vector<Kind>& kinds, Work& work) {
    return Patterns(request, kinds, work).plan();
}

}  // namespace cutplan::detail
