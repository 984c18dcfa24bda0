#include "estimate/safety.h"

#include <gtest/gtest.h>

#include "estimate/run_time_error.h"

namespace estimate {
namespace {

// β between the table's points, at them, and beyond both ends, worked by hand
// from the published tables.
TEST(Safety, CoefficientsFollowTheirTables) {
    const std::vector<std::pair<double, double>> walls = {
        {0.1, 0.085},    {0.5, 0.085}, {0.583, 0.1003}, {0.666, 0.1156},
        {0.833, 0.1378}, {1.25, 0.21}, {1.5, 0.26},     {1.75, 0.29},
        {2.25, 0.335},   {2.75, 0.36}, {3.0, 0.37},     {40.0, 0.37}};
    for (const auto& [ratio, beta] : walls) {
        EXPECT_NEAR(wallCoefficient(ratio), beta, 1e-4) << ratio;
    }
    const std::vector<std::pair<double, double>> bottoms = {
        {1.0, 0.2874}, {1.1, 0.3318}, {1.3, 0.4146}, {1.5, 0.4851}, {1.7, 0.543}, {1.9, 0.5895},
        {2.5, 0.6618}, {3.5, 0.7272}, {4.5, 0.7443}, {5.0, 0.7476}, {5.01, 0.75}, {80.0, 0.75}};
    for (const auto& [ratio, beta] : bottoms) {
        EXPECT_NEAR(bottomCoefficient(ratio), beta, 1e-4) << ratio;
    }
}

// A tank's lines by the method, each worked by hand: the worked example whole
// (its two plates in the glass's weight), a wall past every common thickness
// (the published 3000 x 1000 mm wall: 27.06 mm needed, 1.873 at 19 mm), a
// factor of exactly 3.8 (twice: one the doubles land on, one they miss by an ulp), the largest
// sizes the fields take, sizes of 0 and panels cut to nothing.
TEST(Safety, LinesOfTanksAsTheMethodGivesThem) {
    struct Case {
        PanelFields fields;
        std::size_t line;
        std::string text;
        bool marked;
    };
    const std::string most = "340282346638528859811704183484516925440";
    const std::vector<Case> cases = {
        {{"60", "30", "40", "5"},
         0,
         "前后长面：5 毫米的安全系数 2.8，低于 3.8；需 5.8 毫米，常用 6 毫米",
         true},
        {{"60", "30", "40", "5"}, 1, "左右短面：5 毫米的安全系数 6；需 4 毫米，常用 4 毫米", false},
        {{"60", "30", "40", "5"},
         2,
         "底面（框架撑住四边时）：5 毫米的安全系数 2.3；需 6.4 毫米，常用 8 毫米",
         false},
        {{"60", "30", "40", "5"}, 3, "玻璃重量：11.8 公斤（五面和辅助板材，厚 5 毫米）", false},
        {{"60", "30", "40", "5"}, 4, "水：67.6 升，67.6 公斤（满水）", false},
        {{"60", "30", "40", "5"}, 5, "合计：79.4 公斤（底柜承受的重量）", false},
        {{"300", "100", "100", "19"},
         0,
         "前后长面：19 毫米的安全系数 1.8，低于 3.8；需 27.1 "
         "毫米，常用的单层玻璃都达不到，需加拉筋或减小尺寸",
         true},
        {{"11400", "11400", "11400", "21660"},
         0,
         "前后长面：21660 毫米的安全系数 3.8；需 21660 "
         "毫米，常用的单层玻璃都达不到，需加拉筋或减小尺寸",
         false},
        // 3.8 exactly by the method, a hair below it in doubles: it reaches 3.8.
        {{"6412.5", "6412.5", "6412.5", "9137.8125"},
         0,
         "前后长面：9137.812 毫米的安全系数 3.8；需 9137.9 "
         "毫米，常用的单层玻璃都达不到，需加拉筋或减小尺寸",
         false},
        // 11.4 mm needed by the method (β 0.304, load 656.64), a hair above in doubles.
        {{"112", "30", "60", "12"},
         0,
         "前后长面：12 毫米的安全系数 4.2；需 11.4 毫米，常用 12 毫米",
         false},
        {{most, most, most, "5"},
         2,
         "底面（框架撑住四边时）：5 毫米的安全系数 0；需 1.497075E+56 "
         "毫米，常用的单层玻璃都达不到，需加拉筋或减小尺寸",
         false},
        {{most, most, most, "5"}, 5, "合计：3.9402E+112 公斤（底柜承受的重量）", false},
        {{"0", "30", "40", "5"}, 0, "前后长面：无法计算：长、宽、高和玻璃厚度都须大于 0", false},
        {{"60", "30", "40", "-1"}, 3, "玻璃重量：无法计算：长、宽、高和玻璃厚度都须大于 0", false},
        {{"60", "1", "40", "5"}, 1, "左右短面：无法计算：切割后的尺寸为 0 或负数", false},
        {{"60", "1", "40", "5"},
         0,
         "前后长面：5 毫米的安全系数 2.8，低于 3.8；需 5.8 毫米，常用 6 毫米",
         true},
        {{"60", "30", "0.5", "5"}, 4, "水：无法计算：切割后的尺寸为 0 或负数", false},
        {{"60", "30", "0.5", "5"}, 3, "玻璃重量：3 公斤（五面和辅助板材，厚 5 毫米）", false},
    };
    PlateTable plates;
    plates.add({"20", "10", "1"});
    plates.add({"25", "8", "2"});
    for (const Case& c : cases) {
        const std::vector<ReferenceLine> lines = safetyReference(c.fields, plates);
        ASSERT_EQ(lines.size(), 10U);
        EXPECT_EQ(lines[c.line], (ReferenceLine{c.text, c.marked}))
            << c.fields.length << " x " << c.fields.width << " x " << c.fields.height << ", "
            << c.fields.thickness << ": " << lines[c.line].text;
    }
    // A field that is no number stops it, as it stops the operations.
    EXPECT_THROW(safetyReference({"60", "30", "40", "."}, plates), RunTimeError);
}

}  // namespace
}  // namespace estimate
