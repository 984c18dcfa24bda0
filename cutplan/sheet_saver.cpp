#include "cutplan/sheet_saver.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <tuple>

#include "cutplan/exact_fill.h"

namespace cutplan::detail {
namespace {

// The most pieces a sheet gives up for one that fits nowhere.
constexpr std::size_t kMostOut = 3;
// The moves a piece put out of a sheet may not go back onto it.
constexpr long kTabu = 7;
// What choosing and sorting one exchange, or looking up a sheet's fill
// already found, costs, in places looked at by a fill.
constexpr std::int64_t kLooks = 8;
// The fills found that are kept to look up again, counted in the pieces and
// rectangles they hold (about 8 MB): past that they are forgotten and found
// again.
constexpr std::size_t kMostKnown = 200'000;
// The cheapest exchanges kept to try for a piece.
constexpr std::size_t kMostExchanges = 256;
// The emptiest sheets tried in turn, each with its share of the work.
constexpr std::size_t kTried = 3;

struct Sheet {
    std::size_t stock = 0;
    std::vector<int> pieces;  // kinds, in order
    Fill fill;
    Tenths area = 0;  // of its pieces, one gap larger
};

// The area a sheet has left, one gap larger, as the planner counts.
Tenths roomOn(const Sheet& sheet, const Request& request) {
    const StockSheet& stock = request.sheets[sheet.stock];
    return usable(stock.length, request) * usable(stock.width, request) - sheet.area;
}

class Saver {
  public:
    Saver(const Request& request, const std::vector<Kind>& kinds, Work& work)
        : request_(request), kinds_(kinds), weight_(kinds.size(), 1.0), work_(work) {}

    // Empties sheet EMPTIED of SHEETS onto the others before the work runs
    // out; SHEETS is left as it was if it cannot.
    bool empty(std::vector<Sheet>& sheets, std::size_t emptied) {
        std::vector<Sheet> trial = sheets;
        for (const Sheet& sheet : sheets) {
            // Copied whole: each piece and rectangle of it.
            work_.spend(kLooks + 2 * static_cast<std::int64_t>(sheet.pieces.size()));
        }
        std::vector<int> pool = trial[emptied].pieces;
        trial.erase(trial.begin() + static_cast<std::ptrdiff_t>(emptied));
        std::map<std::pair<int, std::size_t>, long> tabu;  // kind and sheet: until which move
        for (long move = 0; !pool.empty() && !work_.out(); ++move) {
            putWhereTheyFit(trial, pool);
            if (pool.empty()) {
                break;
            }
            // The piece left out longest (the heaviest), by its area.
            const auto hardest = std::max_element(pool.begin(), pool.end(), [&](int a, int b) {
                return std::tuple{weight_[idx(a)] * area(a), a} <
                       std::tuple{weight_[idx(b)] * area(b), b};
            });
            const int piece = *hardest;
            std::vector<Exchange> exchanges = exchangesFor(trial, piece, tabu, move);
            for (const Exchange& exchange : exchanges) {
                Sheet& sheet = trial[exchange.sheet];
                std::vector<int> pieces = sheet.pieces;
                for (std::size_t i = exchange.count; i-- > 0;) {
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(exchange.out[i]));
                }
                pieces.push_back(piece);
                std::optional<Fill> fill = fitOn(sheet.stock, pieces);
                if (!fill) {
                    continue;
                }
                pool.erase(std::find(pool.begin(), pool.end(), piece));
                for (std::size_t i = 0; i < exchange.count; ++i) {
                    const int out = sheet.pieces[exchange.out[i]];
                    pool.push_back(out);
                    tabu[{out, exchange.sheet}] = move + kTabu;
                }
                set(sheet, std::move(pieces), std::move(*fill));
                break;
            }
            // Whatever is still out weighs more: it is hard to place.
            for (const int left : pool) {
                weight_[idx(left)] += 1.0;
            }
        }
        if (!pool.empty()) {
            return false;
        }
        sheets = std::move(trial);
        return true;
    }

    // A fill of PIECES on stock S, every piece on it, if one is found.
    std::optional<Fill> fitOn(std::size_t s, std::vector<int> pieces) {
        std::sort(pieces.begin(), pieces.end());
        const StockSheet& stock = request_.sheets[s];
        const Tenths length = usable(stock.length, request_);
        const Tenths width = usable(stock.width, request_);
        Tenths total = 0;
        for (const int k : pieces) {
            total += area(k);
        }
        work_.spend(kLooks + static_cast<std::int64_t>(pieces.size()));
        if (total > length * width) {
            return std::nullopt;
        }
        const auto key = std::pair{s, pieces};
        if (const auto known = known_.find(key); known != known_.end()) {
            return known->second;
        }
        // The pieces as kinds of their own, each counted.
        std::vector<Kind> few;
        std::vector<int> kindOf;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i == 0 || pieces[i] != pieces[i - 1]) {
                few.push_back(kinds_[idx(pieces[i])]);
                few.back().left = 0;
                kindOf.push_back(pieces[i]);
            }
            few.back().left += 1;
        }
        std::optional<Fill> found;
        for (const Strategy& strategy : quick_) {
            // The kinds ordered, a few looks each.
            work_.spend(4 * static_cast<std::int64_t>(few.size()));
            Fill fill = fillSheet(length, width, request_.gap, few, orderOf(few, strategy.order),
                                  strategy, work_);
            if (fill.placed.size() == pieces.size()) {
                found = std::move(fill);
                break;
            }
        }
        if (!found) {
            found = exactFill(length, width, request_.gap, few, work_);
        }
        if (found) {
            for (PlacedKind& placed : found->placed) {
                placed.kind = kindOf[static_cast<std::size_t>(placed.kind)];
            }
        }
        if (work_.out()) {
            return found;  // perhaps cut short: not known for another time
        }
        knownSize_ += pieces.size() + (found ? found->placed.size() + found->free.size() : 0);
        if (knownSize_ > kMostKnown) {
            known_.clear();
            knownSize_ = 0;
        }
        known_.emplace(key, found);
        return found;
    }

    void set(Sheet& sheet, std::vector<int> pieces, Fill fill) {
        std::sort(pieces.begin(), pieces.end());
        sheet.area = 0;
        for (const int k : pieces) {
            sheet.area += area(k);
        }
        sheet.pieces = std::move(pieces);
        sheet.fill = std::move(fill);
    }

  private:
    // A sheet's pieces given up (their places in it, in order) for one.
    struct Exchange {
        double cost = 0;
        std::size_t made = 0;  // in the order found: ties go to the first
        std::size_t sheet = 0;
        std::array<std::size_t, kMostOut> out{};
        std::size_t count = 0;
    };

    static std::size_t idx(int k) { return static_cast<std::size_t>(k); }
    Tenths area(int k) const { return kinds_[idx(k)].length * kinds_[idx(k)].width; }
    Tenths room(const Sheet& sheet) const { return roomOn(sheet, request_); }

    // Each piece of POOL, the largest first, onto the fullest sheet it fits
    // as it is.
    void putWhereTheyFit(std::vector<Sheet>& sheets, std::vector<int>& pool) {
        std::stable_sort(pool.begin(), pool.end(), [&](int a, int b) {
            return std::tuple{area(a), a} > std::tuple{area(b), b};
        });
        // The sheets by their room, the least first (then by their order).
        using Roomy = std::pair<Tenths, std::size_t>;
        std::vector<Roomy> byRoom;
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            byRoom.push_back({room(sheets[i]), i});
        }
        std::sort(byRoom.begin(), byRoom.end());
        work_.spend(static_cast<std::int64_t>(sheets.size()) * 8);
        for (auto piece = pool.begin(); piece != pool.end() && !work_.out();) {
            bool put = false;
            // The sheets with room enough for it, the fullest first.
            for (auto at = std::lower_bound(byRoom.begin(), byRoom.end(), Roomy{area(*piece), 0});
                 at != byRoom.end() && !work_.out(); ++at) {
                const std::size_t s = at->second;
                std::vector<int> pieces = sheets[s].pieces;
                pieces.push_back(*piece);
                if (std::optional<Fill> fill = fitOn(sheets[s].stock, pieces)) {
                    set(sheets[s], std::move(pieces), std::move(*fill));
                    byRoom.erase(at);
                    const Roomy now{room(sheets[s]), s};
                    byRoom.insert(std::lower_bound(byRoom.begin(), byRoom.end(), now), now);
                    work_.spend(static_cast<std::int64_t>(sheets.size()));
                    put = true;
                    break;
                }
            }
            piece = put ? pool.erase(piece) : piece + 1;
        }
    }

    // The ways PIECE could go onto a sheet for up to kMostOut of its pieces
    // (none of PIECE's kind, none tabu), that leave room enough by area: the
    // kMostExchanges cheapest of as many as the work allows, cheapest first.
    std::vector<Exchange> exchangesFor(const std::vector<Sheet>& sheets, int piece,
                                       const std::map<std::pair<int, std::size_t>, long>& tabu,
                                       long move) {
        std::vector<Exchange> out;
        const auto dearer = [](const Exchange& a, const Exchange& b) {
            return std::tuple{a.cost, a.made} < std::tuple{b.cost, b.made};
        };
        std::size_t made = 0;
        for (std::size_t s = 0; s < sheets.size(); ++s) {
            const auto banned = tabu.find({piece, s});
            if (banned != tabu.end() && banned->second > move) {
                continue;
            }
            const std::vector<int>& pieces = sheets[s].pieces;
            work_.spend(static_cast<std::int64_t>(pieces.size()));
            Exchange chosen{0, 0, s, {}, 0};
            // Every choice of up to kMostOut places, a run of equal pieces taken from its start
            // (the same choice once).
            const auto choose = [&](auto& self, std::size_t from, Tenths freed) -> void {
                if (chosen.count > 0 && room(sheets[s]) + freed >= area(piece)) {
                    // The dearest of those kept makes way for a cheaper one.
                    chosen.made = made++;
                    if (out.size() < kMostExchanges || dearer(chosen, out.front())) {
                        if (out.size() == kMostExchanges) {
                            std::pop_heap(out.begin(), out.end(), dearer);
                            out.pop_back();
                        }
                        out.push_back(chosen);
                        std::push_heap(out.begin(), out.end(), dearer);
                    }
                    work_.spend(kLooks);
                }
                if (chosen.count == kMostOut || work_.out()) {
                    return;
                }
                for (std::size_t i = from; i < pieces.size() && !work_.out(); ++i) {
                    work_.spend(1);
                    const int k = pieces[i];
                    if (k == piece || (i > from && k == pieces[i - 1])) {
                        continue;
                    }
                    const double cost = chosen.cost;
                    chosen.out[chosen.count++] = i;
                    chosen.cost += weight_[idx(k)] * static_cast<double>(area(k));
                    self(self, i + 1, freed + area(k));
                    chosen.cost = cost;
                    --chosen.count;
                }
            };
            choose(choose, 0, 0);
        }
        std::sort_heap(out.begin(), out.end(), dearer);
        return out;
    }

    const Request& request_;
    const std::vector<Kind>& kinds_;
    std::vector<double> weight_;
    Work& work_;
    std::map<std::pair<std::size_t, std::vector<int>>, std::optional<Fill>> known_;
    std::size_t knownSize_ = 0;
    const std::vector<Strategy> quick_ = {
        {Order::Area, Fit::ShortSide, Split::ShorterLeftover, Take::ByPiece},
        {Order::Area, Fit::Area, Split::LargerRect, Take::ByPiece},
        {Order::LongSide, Fit::ShortSide, Split::ShorterLeftover, Take::ByPiece},
    };
};

}  // namespace

int saveSheets(const Request& request, const std::vector<Kind>& kinds, Laid& laid, Work& work) {
    Saver saver(request, kinds, work);
    std::vector<Sheet> sheets;
    for (Candidate& candidate : laid.sheets) {
        Sheet sheet{candidate.stock, {}, {}, 0};
        std::vector<int> pieces;
        for (const PlacedKind& placed : candidate.fill.placed) {
            pieces.push_back(placed.kind);
        }
        saver.set(sheet, std::move(pieces), std::move(candidate.fill));
        sheets.push_back(std::move(sheet));
    }
    int saved = 0;
    bool again = true;
    while (again && sheets.size() > 1 && !work.out()) {
        again = false;
        // The emptiest first; only a sheet whose pieces the others have room for.
        std::vector<std::size_t> byUse(sheets.size());
        Tenths room = 0;
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            byUse[i] = i;
            room += roomOn(sheets[i], request);
        }
        std::stable_sort(byUse.begin(), byUse.end(), [&](std::size_t a, std::size_t b) {
            return sheets[a].area < sheets[b].area;
        });
        const std::int64_t share = work.left() / static_cast<std::int64_t>(kTried);
        for (std::size_t t = 0; t < kTried && t < byUse.size() && !again; ++t) {
            const Sheet& sheet = sheets[byUse[t]];
            if (room - roomOn(sheet, request) < sheet.area) {
                continue;
            }
            const Work::Share tried(work, share);
            again = saver.empty(sheets, byUse[t]);
            saved += again ? 1 : 0;
        }
    }
    laid.sheets.clear();
    for (Sheet& sheet : sheets) {
        laid.sheets.push_back({sheet.stock, std::move(sheet.fill)});
    }
    total(laid, request);
    return saved;
}

}  // namespace cutplan::detail
