#include "cutplan/cover_lp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutplan/laid.h"
#include "cutplan/pattern_plan.h"
#include "cutplan/planner.h"
#include "cutplan/quick_fill.h"
#include "cutplan/work.h"
#include "plan_checker.h"

namespace cutplan::detail {
namespace {

// The least stock that cuts every kind as often as asked, patterns cut any
// fraction of times: the optimum of small programs worked out by hand.
TEST(CoverLp, FindsTheLeastStockThatCutsEveryKind) {
    struct Pattern {
        std::vector<int> counts;
        double cost;
    };
    struct Case {
        const char* what;
        std::vector<double> demand;
        std::vector<int> alone;  // each kind's own pattern, at cost 1
        std::vector<Pattern> more;
        double cost;
        std::vector<double> times;  // of each pattern, the kinds' own first
    };
    for (const Case& c : std::vector<Case>{
             {"one kind, a fraction of a sheet", {10}, {4}, {}, 2.5, {2.5}},
             // 3 A or 2 B alone, or 2 A with 1 B: the mixed pattern twice.
             {"a mixed pattern beats both alone", {4, 2}, {3, 2}, {{{2, 1}, 1}}, 2, {0, 0, 2}},
             {"a dearer sheet only where it pays",
              {4, 2},
              {3, 2},
              {{{2, 1}, 3}},
              7.0 / 3,
              {4.0 / 3, 1, 0}},
             // The mixed pattern once cuts the first kind once more than asked.
             {"more cut than asked", {1, 2}, {1, 1}, {{{2, 2}, 1}}, 1, {0, 0, 1}},
             {"a kind no longer asked for", {0, 6}, {2, 3}, {{{1, 1}, 1}}, 2, {0, 2, 0}},
         }) {
        SCOPED_TRACE(c.what);
        CoverLp lp(c.demand, c.alone, std::vector<double>(c.alone.size(), 1.0));
        for (const Pattern& pattern : c.more) {
            lp.add(pattern.counts, pattern.cost);
        }
        Work work(1'000'000);
        lp.solve(work);
        EXPECT_NEAR(lp.cost(), c.cost, 1e-9);
        const std::vector<double> times = lp.times();
        ASSERT_EQ(times.size(), c.times.size());
        for (std::size_t i = 0; i < times.size(); ++i) {
            EXPECT_NEAR(times[i], c.times[i], 1e-9) << i;
        }
        // At the optimum no pattern is worth more at the kinds' prices than it costs.
        for (std::size_t k = 0; k < c.alone.size(); ++k) {
            EXPECT_LE(lp.prices()[k] * c.alone[k], 1 + 1e-9);
            EXPECT_GE(lp.prices()[k], -1e-9);
        }
    }
}

// However little work there is, every piece a sheet can take is laid,
// soundly, on the stock as it allows: by the quick fills, by a search that
// runs out of work (the quick fills finish it) and by patterns (the search
// finishes what they leave); with no work at all, and for more kinds than
// any search looks at.
TEST(BoundedWork, EveryPieceIsLaidWhateverTheWork) {
    enum class How { Quickly, BySearch, ByPatterns };
    struct Case {
        const char* what;
        How how;
        Request request;
        std::int64_t work;
        long unplaced;  // -1: some, and both sheets of the stock used
    };
    Request many{{{36600, 24400, 0}}, 0, 0, {}};
    for (int i = 0; i < 2000; ++i) {
        many.pieces.push_back({std::to_string(i), 1000 + i, 500 + (i * 7919) % 9000, 1});
    }
    Request mixed = many;
    mixed.sheets = {{30000, 20000, 3}, {12000, 12000, 0}};
    mixed.trim = 50;
    mixed.gap = 30;
    Request scarce = many;
    scarce.sheets = {{36600, 24400, 2}};
    Request copies{{{36600, 24400, 0}}, 0, 0, {}};
    for (int i = 0; i < 12; ++i) {
        copies.pieces.push_back({std::to_string(i), 3000 + i * 700, 2000 + i * 350, 40});
    }
    for (const Case& c : std::vector<Case>{
             {"quickly, 2,000 kinds, no work", How::Quickly, many, 0, 0},
             {"quickly, two stock sizes, trim and gap", How::Quickly, mixed, 0, 0},
             {"quickly, stock for two sheets only", How::Quickly, scarce, 0, -1},
             {"a search with no work", How::BySearch, mixed, 0, 0},
             {"a search out of work halfway", How::BySearch, mixed, 300'000, 0},
             {"patterns with no work", How::ByPatterns, copies, 0, 0},
             {"patterns out of work halfway", How::ByPatterns, copies, 200'000, 0},
         }) {
        SCOPED_TRACE(c.what);
        std::vector<Kind> kinds;
        std::vector<std::string> names;
        for (const Piece& piece : c.request.pieces) {
            kinds.push_back({piece.length + c.request.gap, piece.width + c.request.gap, piece.count,
                             piece.length * piece.width});
            names.push_back(piece.name);
        }
        std::vector<int> used(c.request.sheets.size(), 0);
        Laid laid;
        Work work(c.work);
        if (c.how == How::Quickly) {
            layQuickly(c.request, kinds, used, laid, work);
        } else {
            laid = c.how == How::BySearch ? search(c.request, kinds, work, true, 0)
                                          : planByPatterns(c.request, kinds, work);
            for (const Candidate& sheet : laid.sheets) {
                for (const PlacedKind& placed : sheet.fill.placed) {
                    kinds[static_cast<std::size_t>(placed.kind)].left -= 1;
                }
            }
        }
        Plan plan;
        long left = 0;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            left += kinds[k].left;
            if (kinds[k].left > 0) {
                plan.unplaced.push_back({names[k], c.request.pieces[k].length,
                                         c.request.pieces[k].width, kinds[k].left,
                                         "no stock left"});
            }
        }
        for (const Candidate& sheet : laid.sheets) {
            plan.sheets.push_back(
                sheetOf(c.request, sheet.stock, sheet.fill.placed, sheet.fill, 0, 0, names));
        }
        EXPECT_EQ(testing_support::checkPlan(c.request, plan), "");
        if (c.unplaced >= 0) {
            EXPECT_EQ(left, c.unplaced);
        } else {
            EXPECT_GT(left, 0);
            EXPECT_EQ(laid.sheets.size(), 2U);
        }
    }
}

}  // namespace
}  // namespace cutplan::detail
