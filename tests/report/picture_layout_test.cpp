#include "report/picture_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "report/picture_code.h"

namespace report {
namespace {

// The picture is cropped to its text with a sixth of an inch all round; its
// lines lie at the paper's pitch, the last one whole.
TEST(PictureLayout, CropsToTheTextWithAMarginAllRound) {
    struct Case {
        std::size_t lines;
        double widest;
        double lineHeight;
        int dpi;
        int width;
        int height;
    };
    // 192 dpi: 32 px of margin, 46.67 px from line to line; 288 dpi: 48 and 70.
    for (const Case& c : {Case{0, 0, 20, 192, 64, 64}, Case{1, 100, 20, 192, 164, 84},
                          Case{3, 100.2, 20, 192, 165, 178}, Case{16, 500, 30, 288, 596, 1176}}) {
        const PictureLayout layout = pictureLayout(c.lines, c.widest, c.lineHeight, c.dpi);
        EXPECT_EQ(layout.width, c.width) << c.lines << " lines at " << c.dpi;
        EXPECT_EQ(layout.height, c.height) << c.lines << " lines at " << c.dpi;
        if (c.lines > 0) {
            EXPECT_DOUBLE_EQ(pictureLineTop(layout, 0), layout.margin);
            // The last line ends a margin above the bottom, to the pixel.
            EXPECT_LE(pictureLineTop(layout, c.lines - 1) + c.lineHeight + layout.margin,
                      layout.height);
            EXPECT_GT(pictureLineTop(layout, c.lines - 1) + c.lineHeight + layout.margin,
                      layout.height - 1);
        }
    }
}

// Below the report, a code of whole-pixel modules, a 32nd of an inch and at
// least 4 pixels, in a quiet zone of four modules inside the picture, a line
// below it; or the line alone where the report's next line would stand.
TEST(PictureLayout, PlacesTheCodeAndItsLineBelowTheReport) {
    struct Case {
        std::size_t lines;
        int dpi;
        report::BelowReport below;
        int module;
        double lineTop;
        int width;
    };
    // 17 lines at 192 dpi: the next line at 32 + 17 x 46.67 = 825.3 px.
    for (const Case& c : {Case{17, 192, {41, 300}, 6, 826 + 24 + 45 * 6, 983},
                          Case{17, 288, {97, 300}, 9, 1238 + 36 + 101 * 9, 969},
                          // At 96 dpi a 32nd of an inch is 3 px: the module keeps 4.
                          Case{17, 96, {41, 300}, 4, 413 + 16 + 45 * 4, 951},
                          Case{17, 192, {0, 1200}, 0, 32 + 17 * 350 * 192 / 1440.0, 1264}}) {
        const PictureLayout layout = pictureLayout(c.lines, 919, 30, c.dpi, c.below);
        EXPECT_EQ(layout.module, c.module) << c.dpi;
        EXPECT_DOUBLE_EQ(layout.lineTop, c.lineTop) << c.dpi;
        EXPECT_EQ(layout.width, std::max(c.width, static_cast<int>(919 + c.dpi / 3)));
        EXPECT_EQ(layout.height, static_cast<int>(std::ceil(c.lineTop + 30 + c.dpi / 6.0)));
        if (c.module > 0) {
            EXPECT_GE(layout.codeLeft - 4 * c.module, 0);
            EXPECT_LE(layout.codeLeft + (c.below.modules + 4) * c.module, layout.width);
            EXPECT_EQ(layout.codeTop, std::floor(layout.codeTop));
        }
    }
}

// One rule for the window and the page: twice 96 dpi, finer on a finer
// screen, never past four times, whatever the screen reports.
TEST(PictureLayout, ResolutionFollowsTheScreenWithinItsBounds) {
    const std::vector<std::pair<double, int>> cases = {{1, 192},     {0, 192}, {-3, 192},
                                                       {2.625, 252}, {3, 288}, {9, 384}};
    for (const auto& [ratio, dpi] : cases) {
        EXPECT_EQ(pictureDpi(ratio), dpi) << ratio;
    }
    EXPECT_EQ(pictureDpi(std::nan("")), 192);
}

// A code holds a text up to what version 20 holds at level M (666 bytes),
// 97 modules a side; a longer text gets none rather than a denser code.
TEST(PictureCode, HoldsNoMoreThanVersion20AtLevelM) {
    for (const auto& [bytes, size] : {std::pair{1, 21}, {666, 97}, {667, 0}}) {
        const auto code = pictureCode(std::string(static_cast<std::size_t>(bytes), 'a'));
        EXPECT_EQ(code ? code->size : 0, size) << bytes << " bytes";
    }
}

}  // namespace
}  // namespace report
