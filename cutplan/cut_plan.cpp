#include "cutplan/cut_plan.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "cutplan/blocks.h"
#include "cutplan/bounds.h"
#include "cutplan/pattern_plan.h"
#include "cutplan/planner.h"
#include "cutplan/quick_fill.h"
#include "cutplan/sheet_fill.h"
#include "cutplan/sheet_saver.h"
#include "estimate/run_time_error.h"

namespace cutplan {
namespace {

using detail::Kind;

// The longest side the planner takes: 100 m, far beyond any sheet, and small
// enough that every area and sum stays exact.
constexpr Tenths kLongest = 1'000'000;
// The share of the search's work, in per cent, of the deep search of the
// pieces as they are, where blocks are tried as well.
constexpr std::int64_t kDeepShare = 80;
// The share of the work, in per cent, of the search: the rest empties sheets
// after it.
constexpr std::int64_t kSearchShare = 30;
// The share of the work, in per cent, of the plan by patterns, where the
// pieces come in copies enough for them: most of it past a few hundred
// pieces, where the search lays too many sheets to do much.
constexpr std::int64_t kPatternShare = 85;
constexpr std::int64_t kFewPatternShare = 50;
constexpr long kFewPieces = 300;
// The most sizes planned with the whole of the work.
constexpr std::int64_t kFullWorkSizes = 1000;
// The most pieces built into blocks before they are placed.
constexpr long kMostJoined = 400;

void check(const Request& request) {
    if (request.sheets.empty()) {
        invalidInput("没有料板：请至少列出一种料板");
    }
    if (request.trim < 0 || request.trim > kLongest) {
        invalidInput("修边不能小于 0 或超过 100 米");
    }
    if (request.gap < 0 || request.gap > kLongest) {
        invalidInput("刀缝不能小于 0 或超过 100 米");
    }
    for (std::size_t i = 0; i < request.sheets.size(); ++i) {
        const StockSheet& sheet = request.sheets[i];
        const std::string which = "第 " + std::to_string(i + 1) + " 种料板的";
        checkSize(sheet.length, which + "长");
        checkSize(sheet.width, which + "宽");
        if (sheet.count < 0) {
            invalidInput(which + "块数不能小于 0");
        }
        if (2 * request.trim >= std::min(sheet.length, sheet.width)) {
            invalidInput(which + "尺寸去掉两边修边后什么也不剩");
        }
    }
    if (request.pieces.empty()) {
        invalidInput("没有要开的玻璃");
    }
    long total = 0;
    for (const Piece& piece : request.pieces) {
        const std::string which = "「" + piece.name + "」的";
        checkSize(piece.length, which + "长");
        checkSize(piece.width, which + "宽");
        if (piece.count <= 0) {
            invalidInput(which + "块数必须大于 0");
        }
        total += piece.count;
        if (total > kMostPieces) {
            invalidInput("玻璃超过 " + std::to_string(kMostPieces) + " 块，一次排不了");
        }
    }
}

bool fits(const Kind& kind, Tenths length, Tenths width) {
    return (kind.length <= length && kind.width <= width) ||
           (kind.width <= length && kind.length <= width);
}

// The blocks the pieces are placed as, and the kind of the fill each root
// block is.
struct Variant {
    std::vector<detail::Block> blocks;
    std::vector<int> blockOf;  // a fill kind: its block
    std::vector<Kind> kinds;   // what the fill places
};

// The plan's sheet for a filled one: each block's pieces on the glass, with
// the cuts inside the blocks; KINDS' counts drop by its pieces.
SheetPlan sheetPlan(const detail::Candidate& chosen, const Variant& variant, const Request& request,
                    const std::vector<std::string>& names, std::vector<Kind>& kinds) {
    std::vector<detail::PlacedKind> pieces;
    int cuts = 0;
    Tenths length = 0;
    for (const detail::PlacedKind& placed : chosen.fill.placed) {
        const Kind& kind = variant.kinds[static_cast<std::size_t>(placed.kind)];
        const int block = variant.blockOf[static_cast<std::size_t>(placed.kind)];
        detail::piecesOf(variant.blocks, block, placed.at.x, placed.at.y,
                         placed.at.length != kind.length, pieces);
        cuts += variant.blocks[static_cast<std::size_t>(block)].cuts;
        length += variant.blocks[static_cast<std::size_t>(block)].cutLength;
    }
    for (const detail::PlacedKind& piece : pieces) {
        kinds[static_cast<std::size_t>(piece.kind)].left -= 1;
    }
    return detail::sheetOf(request, chosen.stock, pieces, chosen.fill, cuts, length, names);
}

// The pieces of KINDS laid out within STEPS of work: at once by the quick
// fills, then by patterns where they come in copies enough, by the search of
// each piece alone and, where they are few enough, built into blocks first;
// then sheets emptied. The best plan goes into RESULT, and KINDS' counts drop
// by the pieces it places.
void placeAll(const Request& request, std::vector<Kind>& kinds,
              const std::vector<std::string>& names, std::int64_t steps, Plan& result) {
    // The first plan at once, then better ones while the work lasts, none
    // sought past one no plan can beat. Past the work, only the quick fills
    // finish what they began (quick_fill.h), bounded by the pieces
    // themselves. Past a thousand sizes a step looks at ever more of them for
    // ever less: the work falls with their number.
    const auto sizes = static_cast<std::int64_t>(kinds.size());
    detail::Work work(sizes <= kFullWorkSizes ? steps : steps / sizes * kFullWorkSizes);
    std::vector<Variant> variants(1);
    long pieces = 0;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        variants[0].blocks.push_back(
            {kinds[k].length, kinds[k].width, kinds[k].area, static_cast<int>(k)});
        variants[0].blockOf.push_back(static_cast<int>(k));
        pieces += kinds[k].left;
    }
    variants[0].kinds = kinds;
    if (pieces <= kMostJoined) {
        std::vector<std::pair<Tenths, Tenths>> sheets;
        for (const StockSheet& stock : request.sheets) {
            sheets.push_back(
                {detail::usable(stock.length, request), detail::usable(stock.width, request)});
        }
        for (const auto join :
             {detail::Join::LargestFirst, detail::Join::SmallestFirst, detail::Join::KnownOnly}) {
            Variant joined;
            joined.blocks =
                detail::joinBlocks(kinds, sheets, request.gap, join, joined.blockOf, work);
            if (static_cast<long>(joined.blockOf.size()) == pieces) {
                continue;  // nothing joined
            }
            for (const int root : joined.blockOf) {
                const detail::Block& block = joined.blocks[static_cast<std::size_t>(root)];
                joined.kinds.push_back({block.length, block.width, 1, block.area});
            }
            variants.push_back(std::move(joined));
        }
    }
    // The first plan at once, then better ones.
    detail::Laid best;
    {
        std::vector<Kind> left = kinds;
        std::vector<int> used(request.sheets.size(), 0);
        detail::layQuickly(request, left, used, best, work);
    }
    std::size_t chosen = 0;
    const Tenths floor = detail::leastStockArea(request, kinds);
    // Many copies of few sizes: patterns repeated, most of the work.
    if (detail::suitsPatterns(kinds) && best.stockArea > floor) {
        const detail::Work::Share mine(
            work, work.left() * (pieces > kFewPieces ? kPatternShare : kFewPatternShare) / 100);
        detail::Laid laid = detail::planByPatterns(request, kinds, work);
        if (detail::betterPlan(laid, best)) {
            best = std::move(laid);
        }
    }
    const std::int64_t search = work.left() * kSearchShare / 100;
    for (std::size_t v = 0; v < variants.size() && best.stockArea > floor && !work.out(); ++v) {
        // The pieces as they are get the deep search and most of the work;
        // the blocks the rest, shared.
        const std::int64_t share = variants.size() == 1 ? search
                                   : v == 0             ? search * kDeepShare / 100
                                                        : search * (100 - kDeepShare) / 100 /
                                                  static_cast<std::int64_t>(variants.size() - 1);
        const detail::Work::Share mine(work, share);
        detail::Laid laid = detail::search(request, variants[v].kinds, work, v == 0, floor);
        if (detail::betterPlan(laid, best)) {
            best = std::move(laid);
            chosen = v;
        }
    }
    // Then its sheets emptied onto the others where they can be.
    if (best.stockArea > floor) {
        detail::saveSheets(request, variants[chosen].kinds, best, work);
    }
    for (const detail::Candidate& sheet : best.sheets) {
        result.sheets.push_back(sheetPlan(sheet, variants[chosen], request, names, kinds));
    }
}

}  // namespace

void invalidInput(const std::string& what) {
    throw estimate::RunTimeError(estimate::ErrorKind::InvalidInput, what);
}

void checkSize(Tenths size, const std::string& what) {
    if (size <= 0) {
        invalidInput(what + "必须大于 0");
    }
    if (size > kLongest) {
        invalidInput(what + "超过 100 米");
    }
}

Plan plan(const Request& request, std::int64_t work) {
    check(request);
    const Tenths gap = request.gap;

    // The pieces by name and size, in the order first listed.
    std::vector<Kind> kinds;
    std::vector<std::string> names;
    std::map<std::tuple<std::string, Tenths, Tenths>, std::size_t> kindOf;
    long pieces = 0;
    for (const Piece& piece : request.pieces) {
        const auto key = std::tuple{piece.name, piece.length, piece.width};
        const auto [at, added] = kindOf.try_emplace(key, kinds.size());
        if (added) {
            kinds.push_back({piece.length + gap, piece.width + gap, 0, piece.length * piece.width});
            names.push_back(piece.name);
        }
        kinds[at->second].left += piece.count;
        pieces += piece.count;
    }

    Plan result;
    // Pieces no sheet could take, even a whole one.
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const bool anySheet =
            std::any_of(request.sheets.begin(), request.sheets.end(), [&](const StockSheet& s) {
                return fits(kinds[k], detail::usable(s.length, request),
                            detail::usable(s.width, request));
            });
        if (!anySheet) {
            result.unplaced.push_back({names[k], kinds[k].length - gap, kinds[k].width - gap,
                                       kinds[k].left, "比每种料板（去掉修边）都大"});
            pieces -= kinds[k].left;
            kinds[k].left = 0;
        }
    }

    if (pieces > 0) {
        placeAll(request, kinds, names, work, result);
    }
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (kinds[k].left > 0) {
            result.unplaced.push_back({names[k], kinds[k].length - gap, kinds[k].width - gap,
                                       kinds[k].left, "列出的料板已经用完"});
        }
    }
    return result;
}

}  // namespace cutplan
