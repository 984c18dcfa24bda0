#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutplan/exact_fill.h"
#include "cutplan/plan_checker.h"
#include "cutplan/sheet_saver.h"

namespace cutplan::detail {
namespace {

// What the plan's checker finds wrong with SHEETS, filled in the planner's
// own coordinates (each piece and the sheet LENGTH x WIDTH one gap larger),
// holding the pieces KINDS count, each kind named by its index: every piece
// once at its size, inside the sheet, a gap apart from the offcuts and the
// others, every sheet taken apart by edge-to-edge cuts. Empty if nothing.
std::string faultIn(const std::vector<Candidate>& sheets, Tenths length, Tenths width, Tenths gap,
                    const std::vector<Kind>& kinds) {
    Request request{{{length - gap, width - gap, 0}}, 0, gap, {}};
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        request.pieces.push_back(
            {std::to_string(k), kinds[k].length - gap, kinds[k].width - gap, kinds[k].left});
    }
    Plan plan;
    for (const Candidate& sheet : sheets) {
        SheetPlan on{length - gap, width - gap, {}, {}, sheet.fill.cuts, sheet.fill.cutLength};
        for (const PlacedKind& placed : sheet.fill.placed) {
            const Rect& at = placed.at;
            on.pieces.push_back(
                {std::to_string(placed.kind), at.x, at.y, at.length - gap, at.width - gap});
        }
        for (const Rect& rect : sheet.fill.free) {
            on.offcuts.push_back({"", rect.x, rect.y, rect.length - gap, rect.width - gap});
        }
        plan.sheets.push_back(std::move(on));
    }
    return testing_support::checkPlan(request, plan);
}

Kind kind(Tenths length, Tenths width, int count = 1) {
    return {length, width, count, length * width};
}

// A few pieces decided exactly: found wherever some guillotine cutting takes
// them all, however the greedy fills would take them, and never where none
// does; the cuts counted with their length.
TEST(ExactFill, FindsACuttingWhereOneExists) {
    struct Case {
        const char* what;
        Tenths length;  // one gap larger, as the kinds
        Tenths width;
        Tenths gap;
        std::vector<Kind> kinds;
        bool fits;
        int cuts;  // where it fits
        Tenths cutLength;
    };
    const std::vector<Case> cases = {
        // Two columns of two, each cut across; then the same a gap apart,
        // the cuts' length on the glass.
        {"two columns",
         1000,
         1000,
         0,
         {kind(600, 350), kind(600, 650), kind(400, 700), kind(400, 300)},
         true,
         3,
         2000},
        {"a gap apart",
         1010,
         1010,
         10,
         {kind(610, 355), kind(610, 655), kind(400, 705), kind(400, 305)},
         true,
         3,
         1990},
        {"side by side turned", 1000, 600, 0, {kind(600, 500, 2)}, true, 1, 600},
        {"the rest cut off", 1000, 1000, 0, {kind(300, 200)}, true, 2, 1200},
        // Four around a square fill it, but no cut runs across them.
        {"a pinwheel", 500, 500, 0, {kind(300, 200, 4), kind(100, 100)}, false, 0, 0},
        {"more area than the sheet", 1000, 1000, 0, {kind(600, 600), kind(500, 900)}, false, 0, 0},
        {"longer than the sheet", 1000, 600, 0, {kind(1100, 100)}, false, 0, 0},
        // Past the most pieces decided exactly, none: undecided.
        {"nine pieces", 1000, 1000, 0, {kind(100, 100, kExactMost + 1)}, false, 0, 0},
        {"eight pieces in four stages",
         1200,
         800,
         0,
         {kind(400, 150, 2), kind(400, 500), kind(800, 200), kind(800, 150), kind(500, 450),
          kind(300, 100), kind(300, 350)},
         true,
         7,
         400 + 800 + 400 + 800 + 800 + 450 + 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Work work(1'000'000'000);
        const std::optional<Fill> fill = exactFill(c.length, c.width, c.gap, c.kinds, work);
        ASSERT_EQ(fill.has_value(), c.fits);
        if (!fill) {
            continue;
        }
        EXPECT_EQ(faultIn({{0, *fill}}, c.length, c.width, c.gap, c.kinds), "");
        if (c.cuts > 0) {
            EXPECT_EQ(fill->cuts, c.cuts);
            EXPECT_EQ(fill->cutLength, c.cutLength);
        }
    }
}

// The emptiest sheet's pieces go onto the others, straight where they fit,
// or for pieces those give up; a plan whose sheets are full stays as it is.
TEST(SaveSheets, EmptiesASheetWhereThePiecesAllowIt) {
    struct Case {
        const char* what;
        std::vector<std::vector<Tenths>> sheets;  // the widths of full-length strips on each
        int saved;
    };
    for (const Case& c : std::vector<Case>{
             {"a piece onto a sheet with room", {{500, 200}, {300}}, 1},
             {"pieces for those they displace", {{600, 300}, {500, 400}, {200}}, 1},
             {"two sheets saved", {{500}, {500}, {500}, {500}}, 2},
             {"every sheet full", {{600, 400}, {700, 300}}, 0},
             {"no room for a sheet's pieces", {{600, 300}, {700}, {800}}, 0},
             {"room, but no two pieces go together", {{600}, {600}, {600}}, 0},
         }) {
        SCOPED_TRACE(c.what);
        const Request request{{{1000, 1000, 0}}, 0, 0, {}};
        std::vector<Kind> kinds;
        Laid laid;
        for (const std::vector<Tenths>& strips : c.sheets) {
            Fill fill;
            fill.free.push_back({0, 0, 1000, 1000});
            for (const Tenths strip : strips) {
                kinds.push_back(kind(1000, strip));
                placeCut(fill, fill.free.size() - 1, static_cast<int>(kinds.size()) - 1, 1000,
                         strip, kinds.back().area, 0, true);
            }
            laid.sheets.push_back({0, fill});
        }
        const std::size_t before = laid.sheets.size();
        Work work(16'000'000);
        EXPECT_EQ(saveSheets(request, kinds, laid, work), c.saved);
        ASSERT_EQ(laid.sheets.size(), before - static_cast<std::size_t>(c.saved));
        EXPECT_EQ(laid.stockArea, static_cast<Tenths>(laid.sheets.size()) * 1000 * 1000);
        EXPECT_EQ(faultIn(laid.sheets, 1000, 1000, 0, kinds), "");
    }
}

}  // namespace
}  // namespace cutplan::detail
