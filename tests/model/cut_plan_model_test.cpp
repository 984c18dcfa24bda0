#include "model/cut_plan_model.h"
#include "model/form1_model.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cutplan/sheet_drawing.h"
#include "support/sessions.h"

namespace model {
namespace {

// The estimate's glass on the stock as typed: what is wrong with the stock is
// said naming it; the panels wait for "确定", said in a note (alone, where
// nothing else is to cut yet), as is a row the trim leaves nothing of; the
// totals and the pieces no sheet takes are lines to show.
TEST(CutPlanModel, PlansTheEstimateOnTheStockAsTyped) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> steps;  // a field and its text, or click
        std::vector<CutPlanModel::StockRow> stock;
        std::string trim;
        std::string error;
        std::string note;                 // its start
        std::vector<std::string> totals;  // each the start of a line
    };
    std::vector<std::pair<std::string, std::string>> worked;
    for (const auto& step : testing_support::session("worked-example").steps) {
        worked.push_back({step.verb == "click" ? "click" : step.control,
                          step.verb == "click" ? step.control : step.text});
    }
    const std::vector<std::pair<std::string, std::string>> long_plate = {
        {"T_FU(0)", "400"}, {"T_FU(1)", "10"}, {"click", "Command1"}};
    // A side typed in digits alone, past any count of tenths of a millimetre.
    const std::vector<std::pair<std::string, std::string>> endless = {
        {"T_Main(0)", "100000000000000000"},
        {"T_Main(1)", "30"},
        {"T_Main(2)", "40"},
        {"click", "Command2"}};
    const std::string before = "五面玻璃还没有排进来";
    for (const Case& c : std::vector<Case>{
             {"the worked example",
              worked,
              {{"3660", "2440", ""}},
              "0",
              "",
              "",
              {"共用 1 张料板，8.93 平方米，用料 10.6%；切 "}},
             {"plates before 确定, one longer than the sheet",
              long_plate,
              {{"3660", "2440", "1"}},
              "0",
              "",
              before,
              {"共用 0 张料板，0.00 平方米，用料 0.0%；切 0 刀，共 0 毫米",
               "排不下：长400  *  宽  10   *  1块，4000 × 100 毫米 1 "
               "块（比每种料板（去掉修边）都大）"}},
             {"nothing to cut before 确定", {}, {{"3660", "2440", ""}}, "0", "", before, {}},
             {"a stock length that is no number",
              worked,
              {{"36x0", "2440", ""}},
              "0",
              "运行时错误：输入有误（第 1 种料板的长不是数）",
              "",
              {}},
             {"a stock count that is no whole number",
              worked,
              {{"3660", "2440", "1.5"}},
              "0",
              "运行时错误：输入有误（第 1 种料板的块数必须是整数）",
              "",
              {}},
             {"a stock count of 0",
              worked,
              {{"3660", "2440", "0"}},
              "0",
              "运行时错误：输入有误（第 1 种料板的块数不能是 0：不限块数请让块数空着）",
              "",
              {}},
             {"a trim finer than a tenth",
              worked,
              {{"3660", "2440", ""}},
              "1.25",
              "运行时错误：输入有误（修边最多精确到 0.1 毫米）",
              "",
              {}},
             {"a row the trim leaves nothing of",
              worked,
              {{"3660", "2440", ""}, {"200", "900", "2"}},
              "100",
              "",
              "第 2 种料板（200 × 900 毫米，2 块）去掉两边修边后什么也不剩，没有用",
              {"共用 1 张料板，8.93 平方米"}},
             {"a tank side past any count of tenths",
              endless,
              {{"3660", "2440", ""}},
              "0",
              "运行时错误：输入有误（「前后长面」的长超过 100 米）",
              "",
              {}},
         }) {
        SCOPED_TRACE(c.what);
        Form1Model form;
        for (const auto& [control, text] : c.steps) {
            control == "click" ? (void)form.click(text) : (void)form.setField(control, text);
        }
        CutPlanModel window;
        window.stock = c.stock;
        window.trim = c.trim;
        const CutPlanModel::Result result = window.plan(form.cutPieces());
        EXPECT_EQ(result.error, c.error);
        EXPECT_TRUE(result.note.starts_with(c.note) && result.note.empty() == c.note.empty())
            << result.note;
        ASSERT_EQ(result.totals.size(), c.totals.size());
        for (std::size_t i = 0; i < c.totals.size(); ++i) {
            EXPECT_TRUE(result.totals[i].starts_with(c.totals[i])) << result.totals[i];
        }
    }
    EXPECT_EQ(CutPlanModel::stockLine({"3660", "2440", ""}), "3660 × 2440 毫米，不限块数");
    EXPECT_EQ(CutPlanModel::stockLine({"2000", "1000", "3"}), "2000 × 1000 毫米，3 块");
}

// A sheet drawn to scale in whole pixels, each box labelled where the
// smallest face fits it, the caption with its use and cuts.
TEST(SheetDrawing, BoxesToScaleAndLabelsWhereTheyFit) {
    const cutplan::SheetPlan sheet{10000,
                                   5000,
                                   {{"底面", 0, 0, 5000, 5000}, {"小", 5000, 0, 100, 100}},
                                   {{"", 5000, 150, 5000, 4850}},
                                   2,
                                   9850};
    const cutplan::SheetDrawing drawn = cutplan::drawSheet(sheet, 0, 3, 200);
    EXPECT_EQ(drawn.height, 100);
    ASSERT_EQ(drawn.boxes.size(), 3U);
    const auto box = [](const cutplan::DrawnBox& b) {
        return std::vector<int>{b.x, b.y, b.width, b.height, b.piece ? 1 : 0, b.fontPixels};
    };
    EXPECT_EQ(box(drawn.boxes[0]), (std::vector<int>{0, 0, 100, 100, 1, 14}));
    EXPECT_EQ(drawn.boxes[0].lines, (std::vector<std::string>{"底面", "500 × 500"}));
    EXPECT_EQ(box(drawn.boxes[1]), (std::vector<int>{100, 0, 2, 2, 1, 0}));
    EXPECT_TRUE(drawn.boxes[1].lines.empty());
    EXPECT_EQ(box(drawn.boxes[2]), (std::vector<int>{100, 3, 100, 97, 0, 14}));
    EXPECT_EQ(drawn.boxes[2].lines, (std::vector<std::string>{"余料", "500 × 485"}));
    EXPECT_EQ(drawn.caption, "第 3 张 1000 × 500 毫米：用料 50.0%，切 2 刀，共 985 毫米");
}

}  // namespace
}  // namespace model
