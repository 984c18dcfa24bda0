/*
 * Exercises the glass cut planner end to end. Plans from plan() are run through the independent
 * checkPlan, and the checker is itself tested on hand-made faulty sheets. The knapsack and
 * strip-fill helpers are tested on small cases, and the JSON front ends on their error texts and
 * answer shapes. Sizes are Tenths, tenths of a millimetre, built with mm(); areas are in square
 * tenths. A stock row with count 0 is unlimited, as the checker reads it.
 */
#include "cutplan/cut_plan.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cutplan/cut_apart.h"
#include "cutplan/plan_checker.h"
#include "cutplan/strip_fill.h"
#include "web/cut_plan_json.h"

namespace cutplan {
namespace {

// Rounds to the nearest tenth by adding a half before truncating, so mm(499.9) is 4999 even where
// 499.9 * 10 lands a hair below 4999 in floating point.
constexpr Tenths mm(double millimetres) {
    return static_cast<Tenths>(millimetres * 10 + 0.5);
}

// Sums length times width over the sheets a plan uses, so the cases check which sheet sizes were
// chosen and not just how many.
Tenths stockArea(const Plan& plan) {
    Tenths area = 0;
    for (const SheetPlan& sheet : plan.sheets) {
        area += sheet.length * sheet.width;
    }
    return area;
}

// Adds up each entry's count, since one Unplaced entry can stand for several copies.
long unplaced(const Plan& plan) {
    long count = 0;
    for (const Unplaced& piece : plan.unplaced) {
        count += piece.count;
    }
    return count;
}

// Plans that the checker finds sound, on the stock they should take; a piece
// no sheet can take is listed with its reason and the rest still planned.
TEST(CutPlan, PlansAreSoundAndTakeTheStockTheyShould) {
    // Each case pairs a request with what the plan must come to: the stock area, the copies left
    // unplaced, and the reason given for the first of them, empty when there is none.
    struct Case {
        const char* what;
        Request request;
        Tenths area;  // the stock area the plan takes
        long unplaced;
        const char* why;  // of the first unplaced piece
    };
    // This is one 3660 × 2440 mm sheet's area; the worked example's panels fit on one, so the plan
    // takes exactly that.
    const Tenths big = mm(3660) * mm(2440);
    // Requests are written {sheets, trim, gap, pieces}, each sheet {length, width, count} and each
    // piece {name, length, width, count}. With a 5 mm trim a 1000 × 500 sheet keeps 990 × 490, and
    // two 495 pieces need 495 + 3 + 495 = 993, so they take two sheets. Two of 493.5 need exactly
    // 990 and share one. A trim of a tenth leaves 9998 tenths a side, two 4999-tenth quarters
    // across.
    const std::vector<Case> cases = {
        {"the worked example's five panels on one stock sheet",
         {{{mm(3660), mm(2440), 0}},
          0,
          0,
          {{"前后长面", mm(600), mm(400), 2},
           {"左右短面", mm(290), mm(400), 2},
           {"底面", mm(590), mm(290), 1}}},
         big,
         0,
         ""},
        {"a piece that fits only turned",
         {{{mm(3000), mm(1000), 0}}, 0, 0, {{"长条", mm(800), mm(2500), 1}}},
         mm(3000) * mm(1000),
         0,
         ""},
        {"four quarters of a sheet, exactly",
         {{{mm(1000), mm(1000), 0}}, 0, 0, {{"方块", mm(500), mm(500), 4}}},
         mm(1000) * mm(1000),
         0,
         ""},
        // A trim of a tenth is four cuts all the same, which the checker counts.
        {"four quarters inside a trim of a tenth",
         {{{mm(1000), mm(1000), 0}}, 1, 0, {{"方块", mm(499.9), mm(499.9), 4}}},
         mm(1000) * mm(1000),
         0,
         ""},
        {"two pieces a gap too wide for one sheet less its trim",
         {{{mm(1000), mm(500), 0}}, mm(5), mm(3), {{"板", mm(495), mm(490), 2}}},
         2 * mm(1000) * mm(500),
         0,
         ""},
        {"the same pieces a tenth narrower, with the gap between them",
         {{{mm(1000), mm(500), 0}}, mm(5), mm(3), {{"板", mm(493.5), mm(490), 2}}},
         mm(1000) * mm(500),
         0,
         ""},
        {"the smaller stock for the last piece",
         {{{mm(2000), mm(2000), 0}, {mm(500), mm(500), 0}},
          0,
          0,
          {{"大", mm(1900), mm(1900), 1}, {"小", mm(400), mm(400), 1}}},
         mm(2000) * mm(2000) + mm(500) * mm(500),
         0,
         ""},
        {"a piece larger than every sheet less its trim",
         {{{mm(1000), mm(1000), 0}},
          mm(10),
          0,
          {{"太大", mm(990), mm(100), 1}, {"好", mm(100), mm(100), 3}}},
         mm(1000) * mm(1000),
         1,
         "比每种料板（去掉修边）都大"},
        {"the listed stock used up",
         {{{mm(1000), mm(1000), 1}}, 0, 0, {{"块", mm(600), mm(600), 2}}},
         mm(1000) * mm(1000),
         1,
         "列出的料板已经用完"},
    };
    // In the last cases, the 1900 mm piece leaves only 100 mm strips on the large sheet, so the
    // 400 mm piece needs the small one. A 10 mm trim keeps 980 of a 1000 sheet, too little for the
    // 990 piece, which is listed while the three squares are still placed. A row of count 1 holds
    // one 600 mm square, and the second is unplaced.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Plan made = plan(c.request);
        // An empty verdict means the plan is sound; the area and unplaced checks then say it also
        // took the expected stock.
        EXPECT_EQ(testing_support::checkPlan(c.request, made), "");
        EXPECT_EQ(stockArea(made), c.area);
        EXPECT_EQ(unplaced(made), c.unplaced);
        // Only the first unplaced entry's reason is compared, and each case lists at most one.
        EXPECT_EQ(made.unplaced.empty() ? "" : made.unplaced[0].why, c.why);
    }
}

// The checker itself: each fault in a plan is found, and two rows of one
// size are one stock of both their counts.
TEST(CutPlan, TheCheckerFindsEachFault) {
    // One 30 × 30 sheet with no trim or gap; the pieces' areas, 200 + 200 + 200 + 200 + 100, sum
    // to the sheet's 900, so a sound layout leaves no offcut.
    const Request request{
        {{30, 30, 1}}, 0, 0, {{"a", 20, 10, 2}, {"b", 10, 20, 2}, {"c", 10, 10, 1}}};
    // Five pieces cover the sheet: four cuts, as long as the edges they share.
    const auto sheet = [](std::vector<Placed> pieces, int cuts = 4, Tenths length = 80) {
        // The defaults fit the rows layout. Five boxes need four cuts, and their half-perimeters
        // 30 + 30 + 30 + 30 + 20 = 140, less the sheet's 30 + 30, give 80 of shared edge.
        return SheetPlan{30, 30, std::move(pieces), {}, cuts, length};
    };
    // Wraps one sheet as a plan with nothing unplaced.
    const auto one = [](SheetPlan on) { return Plan{{std::move(on)}, {}}; };
    // A pinwheel: every piece where it may lie, but no cut runs right across.
    const std::vector<Placed> pinwheel = {{"a", 0, 0, 20, 10},
                                          {"b", 20, 0, 10, 20},
                                          {"a", 10, 20, 20, 10},
                                          {"b", 0, 10, 10, 20},
                                          {"c", 10, 10, 10, 10}};
    // A sound layout: the two a's stacked at the left, one b upright at the right, the other
    // turned along the bottom, and c in the corner at (20, 20).
    const std::vector<Placed> rows = {{"a", 0, 0, 20, 10},
                                      {"a", 0, 10, 20, 10},
                                      {"b", 20, 0, 10, 20},
                                      {"b", 0, 20, 20, 10},
                                      {"c", 20, 20, 10, 10}};
    std::vector<Placed> overlapping = rows;
    // At x = 15, c overlaps the turned b, which spans x 0 to 20 along the bottom.
    overlapping[4].x = 15;
    std::vector<Placed> outside = rows;
    // At x = 25, c reaches 35, past the sheet's 30.
    outside[4].x = 25;
    // Dropping c leaves 800 of the 900 covered.
    std::vector<Placed> missing(rows.begin(), rows.end() - 1);
    std::vector<Placed> stranger = rows;
    // A name the request never lists: its owed count falls below zero.
    stranger[4].name = "d";
    SheetPlan withOffcut = sheet(missing);
    // An offcut fills c's place, so the glass is covered and c is reported only at the end, as
    // owed.
    withOffcut.offcuts.push_back({"", 20, 20, 10, 10});
    Request twoRows = request;
    // Two rows of one size with count 1 each allow two sheets, so the empty second sheet passes
    // the stock check and fails only on cover.
    twoRows.sheets = {{30, 30, 1}, {30, 30, 1}};
    // Each expected text is the first fault the checker meets in its order: stock, bounds and
    // gaps, names, separability, then cuts. The missing-c sheet with 3 cuts fails on cover before
    // its count is looked at.
    for (const auto& [asked, plan, fault] : std::vector<std::tuple<Request, Plan, std::string>>{
             {request, one(sheet(rows)), ""},
             {request, one(sheet(pinwheel)), "sheet 1: no edge-to-edge cuts take it apart"},
             {request, one(sheet(overlapping)), "sheet 1: two rectangles closer than the gap"},
             {request, one(sheet(outside)),
              "sheet 1: a rectangle lies outside the sheet less its trim"},
             {request, Plan{{withOffcut}, {}}, "c: 1 neither placed nor listed"},
             {request, one(sheet(missing, 3, 70)),
              "sheet 1: the pieces and offcuts do not cover the glass"},
             {request, one(sheet(stranger)),
              "sheet 1: a piece not asked for, or once too often: d"},
             {request, one(sheet(rows, 3)), "sheet 1: 3 cuts where 4 divide the glass"},
             {request, one(sheet(rows, 4, 79)),
              "sheet 1: cuts 79 long where the edges shared are 80"},
             {request, Plan{{sheet(rows), sheet({})}, {}},
              "sheet 2: more sheets of its size than listed"},
             {twoRows, Plan{{sheet(rows), sheet({}, 0, 0)}, {}},
              "sheet 2: the pieces and offcuts do not cover the glass"},
         }) {
        EXPECT_EQ(testing_support::checkPlan(asked, plan), fault);
    }
}

// Four quarters come apart by three cuts, 2 m of them on a metre square; the
// trim adds a cut along each edge.
TEST(CutPlan, CutsAreCountedWithTheirLength) {
    // With a 10 mm trim the sheet grows to 1020 so the inside stays a metre. The four trim cuts
    // add 3 + 4 = 7 cuts, two running the full 1020 and two the 1000 between them, as checkCuts
    // counts trimLength.
    for (const auto& [trim, cuts, length] :
         {std::tuple{Tenths{0}, 3, mm(2000)},
          std::tuple{mm(10), 7, mm(2000) + 2 * mm(1020) + 2 * mm(1000)}}) {
        const Request request{{{mm(1000) + 2 * trim, mm(1000) + 2 * trim, 0}},
                              trim,
                              0,
                              {{"方块", mm(500), mm(500), 4}}};
        const Plan made = plan(request);
        // ASSERT stops the case before sheets[0] is read when the plan does not have exactly one
        // sheet.
        ASSERT_EQ(made.sheets.size(), 1U);
        EXPECT_EQ(made.sheets[0].cuts, cuts);
        EXPECT_EQ(made.sheets[0].cutLength, length);
        // The quarters fill the inside exactly, so no offcut remains.
        EXPECT_TRUE(made.sheets[0].offcuts.empty());
    }
}

// Pieces made by cutting K sheets apart with edge-to-edge cuts fit K sheets:
// the answer is known. The planner finds it in most cases, and every plan is
// sound.
TEST(CutPlan, PerfectPackingsMostlyComeBackOnTheirSheets) {
    // A fixed seed for a xorshift generator with shifts 13, 7 and 17, so every run cuts the same
    // sheets and a failure repeats.
    std::uint64_t state = 88172645463325252ULL;
    const auto next = [&state](Tenths below) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The remainder maps the state to 0 .. below − 1, the range cutApart asks of DRAW;
        // cutApart passes 3 or longer − 4000, which is at least 5000, never zero.
        return static_cast<Tenths>(state % static_cast<std::uint64_t>(below));
    };
    int found = 0;
    int cases = 0;
    for (int k = 1; k <= 3; ++k) {
        for (int round = 0; round < 4; ++round, ++cases) {
            // Stock count 0 lets the planner take any number of sheets; more than k counts as not
            // found, but the plan must still be sound.
            Request request{{{mm(3660), mm(2440), 0}}, 0, 0, {}};
            // The lambda captures state by reference, so each round continues the sequence and
            // cuts the sheets differently.
            testing_support::cutApart(request, k, mm(3660), mm(2440), next);
            const Plan made = plan(request);
            EXPECT_EQ(testing_support::checkPlan(request, made), "") << k << " sheets, " << round;
            // The pieces fill k sheets with no waste and no gap, so no plan can use fewer; found
            // means exactly k.
            found += made.sheets.size() == static_cast<std::size_t>(k) ? 1 : 0;
        }
    }
    // At least two thirds of the 12 cases, 8 or more, must come back on k sheets.
    EXPECT_GE(found * 3, cases * 2) << found << " of " << cases;
}

// The knapsack the strips are chosen by: the most value within the
// capacity, each item at most its count, of two sets of one value the
// smaller.
TEST(StripFill, KnapsackTakesTheMostValueWithinTheCapacity) {
    using detail::Item;
    // Items are {size, value, count}; each case gives the best value and the total size of the
    // items chosen.
    struct Case {
        const char* what;
        std::vector<Item> items;
        Tenths capacity;
        double value;
        Tenths size;
    };
    // Worked examples at capacity 100: sizes 60 and 50 cannot go together, so the 60 is taken for
    // 6. Two 50s fill 100 for 8. Count 2 of size 30 stops at 60, though a third would fit. Seven
    // 10s take 70. 70 + 30 reach 10 where 30 + 40 give only 7. At capacity 60, the 40 and 50 tie
    // on value 5 and the smaller wins. A 101 fits nowhere.
    for (const Case& c : std::vector<Case>{
             {"one fits", {{60, 6, 1}, {50, 4, 1}}, 100, 6, 60},
             {"two beat the larger", {{60, 6, 1}, {50, 4, 2}}, 100, 8, 100},
             {"the count bounds copies", {{30, 3, 2}}, 100, 6, 60},
             {"copies past a power of two", {{10, 1, 7}}, 100, 7, 70},
             {"exactly full", {{70, 7, 1}, {30, 3, 1}, {40, 4, 1}}, 100, 10, 100},
             {"of one value the smaller", {{40, 5, 1}, {50, 5, 1}}, 60, 5, 40},
             {"nothing fits", {{101, 9, 3}}, 100, 0, 0},
         }) {
        SCOPED_TRACE(c.what);
        detail::Work work(1'000'000'000);
        double value = 0;
        Tenths size = 0;
        std::vector<int> taken(c.items.size(), 0);
        // Each index returned stands for one copy, so repeats are summed and counted.
        for (const int i : detail::knapsack(c.items, c.capacity, work)) {
            value += c.items[static_cast<std::size_t>(i)].value;
            size += c.items[static_cast<std::size_t>(i)].size;
            taken[static_cast<std::size_t>(i)] += 1;
        }
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(size, c.size);
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            // No item may be taken more often than its count.
            EXPECT_LE(taken[i], c.items[i].count);
        }
    }
}

// Strips across a sheet whose widths add up to it: the sheet comes out
// whole, where the largest first leaves a gap (a 60 wide strip, then 45
// that fits no more of the 45s).
TEST(StripFill, StripsWhoseWidthsAddUpFillTheSheet) {
    // Kinds are 1000 by 600, 450 (two of them), 400 and 550, each with its area last, and the
    // values equal those areas. Only 600 + 400 or 450 + 550 add up to the sheet's 1000.
    std::vector<detail::Kind> kinds = {{1000, 600, 1, 600000},
                                       {1000, 450, 2, 450000},
                                       {1000, 400, 1, 400000},
                                       {1000, 550, 1, 550000}};
    const std::vector<double> value = {600000, 450000, 400000, 550000};
    // Every combination of strip direction and forced setting must fill the whole sheet.
    for (const bool across : {false, true}) {
        for (const int forced : {-1, 0}) {
            SCOPED_TRACE(std::to_string(across) + " " + std::to_string(forced));
            detail::Work work(1'000'000'000);
            const detail::Fill fill =
                detail::fillByStrips(1000, 1000, 0, kinds, value, across,
                                     {detail::Order::Area, detail::Fit::ShortSide,
                                      detail::Split::ShorterLeftover, detail::Take::BySmallestRect},
                                     forced, work);
            // used is the area filled: the sheet's full 1000 × 1000.
            EXPECT_EQ(fill.used, 1000000);
            Tenths inside = 0;
            for (const detail::PlacedKind& placed : fill.placed) {
                EXPECT_LE(placed.at.x + placed.at.length, 1000);
                EXPECT_LE(placed.at.y + placed.at.width, 1000);
                inside += placed.at.length * placed.at.width;
            }
            // The placed rectangles must add up to the whole sheet too, so the placements are
            // checked and not only the reported area.
            EXPECT_EQ(inside, 1000000);
        }
    }
}

// What is wrong with a request is said in Chinese, naming it; nothing else
// comes back.
TEST(CutPlanJson, BadRequestsSayWhatIsWrong) {
    // A valid stock row and piece list; the cases splice them into requests that each break one
    // rule.
    const std::string sheet = R"("sheets": [{"length": 1000, "width": 1000, "count": 0}])";
    const std::string piece =
        R"("pieces": [{"name": "底面", "length": 590, "width": 290, "count": 1}])";
    // 6000 + 4001 = 10001 pieces, one more than the 10000 the error names, though each row is
    // valid alone.
    const std::string many =
        R"({"sheets": [{"length": 1000, "width": 1000}], "pieces": [{"name": "a", "length": 1, "width": 1, "count": 6000}, {"name": "b", "length": 1, "width": 1, "count": 4001}]})";
    struct Case {
        std::string request;
        const char* says;
    };
    // Byte offsets count from 1. "{" is byte 1, so the error falls at byte 2, past the end. In the
    // 01000 request the leading zero is byte 24, and the 1 after it, which JSON does not allow, is
    // byte 25. A 500 trim on each side of 1000 leaves 0, and 100000.1 mm is just over 100 m.
    for (
        const Case& c : std::vector<Case>{
            {"{", "开料请求不是有效的 JSON（第 2 个字节）"},
            {"[]", "开料请求不是一个 JSON 对象"},
            {"{" + piece + "}", "没有料板：请至少列出一种料板"},
            {"{" + sheet + "}", "没有要开的玻璃"},
            {R"({"sheets": [{"length": 0, "width": 1000}], )" + piece + "}",
             "第 1 种料板的长必须大于 0"},
            {R"({"sheets": [{"length": 1000, "width": -5}], )" + piece + "}",
             "第 1 种料板的宽必须大于 0"},
            {R"({"sheets": [{"length": 1000, "width": 1000, "count": -1}], )" + piece + "}",
             "第 1 种料板的块数不能小于 0"},
            {"{" + sheet + R"(, "pieces": [{"name": "底面", "length": "长", "width": 290}]})",
             "「底面」的长不是数"},
            {"{" + sheet + R"(, "pieces": [{"name": "底面", "length": 12.34, "width": 290}]})",
             "「底面」的长最多精确到 0.1 毫米"},
            {"{" + sheet +
                 R"(, "pieces": [{"name": "底面", "length": 590, "width": 290, "count": 0}]})",
             "「底面」的块数必须大于 0"},
            {"{" + sheet +
                 R"(, "pieces": [{"name": "底面", "length": 590, "width": 290, "count": 1.5}]})",
             "「底面」的块数必须是整数"},
            // Numbers as JSON writes them, read exactly: 1.25e0 is finer than a
            // tenth, 15e-1 no whole count, 1e-2 a tenth of a tenth.
            {"{" + sheet + R"(, "pieces": [{"name": "底面", "length": 1.25e0, "width": 290}]})",
             "「底面」的长最多精确到 0.1 毫米"},
            {"{" + sheet +
                 R"(, "pieces": [{"name": "底面", "length": 5.9e2, "width": 290, "count": 15e-1}]})",
             "「底面」的块数必须是整数"},
            {"{" + sheet + R"(, "pieces": [{"name": "底面", "length": 1e-2, "width": 290}]})",
             "「底面」的长最多精确到 0.1 毫米"},
            {"{" + sheet + R"(, "pieces": [{"name": "底面", "length": 1e400, "width": 290}]})",
             "「底面」的长太大"},
            {R"({"sheets": [{"length": 01000, "width": 1000}], )" + piece + "}",
             "开料请求不是有效的 JSON（第 25 个字节）"},
            {"{" + sheet + R"(, "trim": 500, )" + piece + "}",
             "第 1 种料板的尺寸去掉两边修边后什么也不剩"},
            {"{" + sheet + R"(, "gap": -1, )" + piece + "}", "刀缝不能小于 0 或超过 100 米"},
            {many, "玻璃超过 10000 块，一次排不了"},
            {R"({"sheets": [{"length": 100000.1, "width": 1000}], )" + piece + "}",
             "第 1 种料板的长超过 100 米"},
            {R"({"sheets": [{"length": 1000, "width": 12345678901}], )" + piece + "}",
             "第 1 种料板的宽太大"},
            {"{" + sheet +
                 R"(, "pieces": [{"name": "底面", "length": 590, "width": 290, "count": 1000001}]})",
             "「底面」的块数太大"},
        }) {
        SCOPED_TRACE(c.request);
        // Every fault comes back as an object with an error member alone: the message between the
        // same fixed opening text and its closing parenthesis.
        EXPECT_EQ(web::cutPlanJson(c.request),
                  std::string(R"({"error": "运行时错误：输入有误（)") + c.says + "）\"}");
    }
}

// The page's window asks the same planner: a stock row as typed gets its
// line or the box's message; the window's plan, the same totals and note as
// the desktop window's, and each sheet drawn.
TEST(CutPlanJson, ThePagesWindowAsksTheSamePlanner) {
    // stockRowJson takes one row as typed, every field a string. An empty count means unlimited,
    // while a typed 0 is refused; in cutPlanJson's numeric rows, count 0 is the unlimited row.
    struct Row {
        const char* request;
        const char* answer;
    };
    for (const Row& row : std::vector<Row>{
             {R"({"length": "3660", "width": "2440", "count": ""})",
              R"({"line": "3660 × 2440 毫米，不限块数"})"},
             {R"({"length": "1000", "width": "800", "count": "2"})",
              R"({"line": "1000 × 800 毫米，2 块"})"},
             {R"({"length": "", "width": "800"})",
              R"({"error": "运行时错误：输入有误（料板的长不是数）"})"},
             {R"({"length": "1000", "width": "0"})",
              R"({"error": "运行时错误：输入有误（料板的宽必须大于 0）"})"},
             {R"({"length": "1000", "width": "800", "count": "-1"})",
              R"({"error": "运行时错误：输入有误（料板的块数不能小于 0）"})"},
             {R"({"length": "100000.1", "width": "800"})",
              R"({"error": "运行时错误：输入有误（料板的长超过 100 米）"})"},
             {R"({"length": "1000", "width": "800", "count": "0"})",
              R"({"error": "运行时错误：输入有误（料板的块数不能是 0：不限块数请让块数空着）"})"},
             {"[1]", R"({"error": "运行时错误：输入有误（开料请求不是一个 JSON 对象）"})"},
         }) {
        EXPECT_EQ(web::stockRowJson(row.request), row.answer) << row.request;
    }

    // With panelsShown false the pieces are still planned, as the first answer's totals show, and
    // the note comes with the answer either way.
    const std::string glass =
        R"("glass": {"panelsShown": false, "pieces": [{"name": "底面", "length": 590, "width": 290, "count": 2}]})";
    struct Plan {
        std::string request;
        const char* starts;
    };
    // Two 590 × 290 pieces are 342200 mm², 34.2% of a 1000 square, drawn 200 × 200. With trim 300
    // the 600 row is dropped with a note. Each 1500 × 1000 sheet keeps 900 × 400, room for one
    // piece, so two sheets give 11.4% of 3 m². Drawn 200 wide, such a sheet is 133 tall with a 40
    // pixel trim. A 600 trim leaves no row.
    for (const Plan& plan : std::vector<Plan>{
             {R"({"stock": [{"length": "1000", "width": "1000", "count": ""}], "trim": "0", "gap": "0", )" +
                  glass + R"(, "width": 200})",
              R"({"error": "", "note": "五面玻璃还没有排进来：请先在主窗口点「确定」算出尺寸", "message": "五面玻璃还没有排进来：请先在主窗口点「确定」算出尺寸", "totals": ["共用 1 张料板，1.00 平方米，用料 34.2%；切 4 刀，共 2290 毫米"], "picture": {"mostPixels": 16000000, "longestSide": 32000}, "sheets": [{"width": 200, "height": 200, "trim": 0, "caption": "第 1 张 1000 × 1000 毫米)"},
             // A row the trim leaves nothing of is said and left out, the rest
             // planned; with none left, nothing is.
             {R"({"stock": [{"length": "600", "width": "600", "count": ""}, {"length": "1500", "width": "1000", "count": ""}], "trim": "300", "gap": "0", )" +
                  glass + R"(, "width": 200})",
              R"({"error": "", "note": "五面玻璃还没有排进来：请先在主窗口点「确定」算出尺寸；第 1 种料板（600 × 600 毫米，不限块数）去掉两边修边后什么也不剩，没有用", "message": "五面玻璃还没有排进来：请先在主窗口点「确定」算出尺寸；第 1 种料板（600 × 600 毫米，不限块数）去掉两边修边后什么也不剩，没有用", "totals": ["共用 2 张料板，3.00 平方米，用料 11.4%；切 12 刀，共 9580 毫米"], "picture": {"mostPixels": 16000000, "longestSide": 32000}, "sheets": [{"width": 200, "height": 133, "trim": 40, "caption": "第 1 张 1500 × 1000 毫米)"},
             {R"({"stock": [{"length": "1000", "width": "1000", "count": ""}], "trim": "600", "gap": "0", )" +
                  glass + R"(, "width": 200})",
              R"({"error": "运行时错误：输入有误（没有料板：请至少列出一种料板）", "note": "五面玻璃还没有排进来：请先在主窗口点「确定」算出尺寸；第 1 种料板（1000 × 1000 毫米，不限块数）去掉两边修边后什么也不剩，没有用", "message": "运行时错误：输入有误（没有料板：请至少列出一种料板）；五面玻璃还没有排进来：请先在主窗口点「确定」算出尺寸；第 1 种料板（1000 × 1000 毫米，不限块数）去掉两边修边后什么也不剩，没有用", "totals": [], "picture": {"mostPixels": 16000000, "longestSide": 32000}, "sheets": []})"},
             // Before 确定 and no plates: the note alone.
             {
                 R"({"stock": [{"length": "1000", "width": "1000", "count": ""}], "trim": "0", "gap": "0", "glass": {"panelsShown": false, "pieces": []}, "width": 200})", R"({"error": "", "note": "五面玻璃还没有排进来：请先在主窗口点「确定」算出尺寸", "message": "五面玻璃还没有排进来：请先在主窗口点「确定」算出尺寸", "totals": [], "picture": {"mostPixels": 16000000, "longestSide": 32000}, "sheets": []})"},
             {R"({"stock": [], "trim": "0", "gap": "0", )" + glass + R"(, "width": 200})",
              R"({"error": "运行时错误：输入有误（没有料板：请至少列出一种料板）")"},
             {R"({"stock": [{"length": "1000", "width": "1000"}], )" + glass + R"(, "width": 0})",
              R"({"error": "运行时错误：输入有误（图宽必须在 1 到 4000 像素之间）", "note": "", "message": "运行时错误：输入有误（图宽必须在 1 到 4000 像素之间）", "totals": [], "picture": {"mostPixels": 16000000, "longestSide": 32000}, "sheets": []})"},
             {R"({"stock": [{"length": "1000", "width": "1000"}], "width": 200})",
              R"({"error": "运行时错误：输入有误（开料请求里没有玻璃）")"},
         }) {
        // Only the answer's start is compared, since the drawn sheets follow. The message is the
        // error and the note joined, or the note alone when there is no error.
        const std::string answer = web::cutSheetsJson(plan.request);
        EXPECT_TRUE(answer.starts_with(plan.starts)) << answer;
    }
}

// The same request gives the same answer, in the shape every program reads.
TEST(CutPlanJson, TheSameRequestGivesTheSameAnswer) {
    const std::string request =
        R"({"sheets": [{"length": 3660, "width": 2440, "count": 0}], "trim": 0, "gap": 0,
            "pieces": [{"name": "前后长面", "length": 600, "width": 400, "count": 2},
                       {"name": "\u5e95\u9762", "length": 590.5, "width": 290, "count": 1}]})";
    const std::string answer = web::cutPlanJson(request);
    // Planning twice must give identical text, so nothing but the request may steer the plan.
    EXPECT_EQ(web::cutPlanJson(request), answer);
    // The answer opens with the stock sheet used, its size and then its pieces, and closes with an
    // empty unplaced list, since everything fits.
    EXPECT_TRUE(
        answer.starts_with(R"({"sheets": [{"length": 3660, "width": 2440, "pieces": [{"name": ")"))
        << answer;
    // The escaped name must come back as plain UTF-8 text.
    EXPECT_NE(answer.find(R"("name": "底面", )"), std::string::npos) << answer;
    // The half millimetre must survive, kept at its tenth in the output.
    EXPECT_NE(answer.find(R"(590.5)"), std::string::npos) << answer;
    EXPECT_TRUE(answer.ends_with(R"(], "unplaced": []})")) << answer;
}

}  // namespace
}  // namespace cutplan
