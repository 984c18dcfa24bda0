#include "web/json_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "web/bridge_answer.h"

namespace web {
namespace {

// The picture's request comes from the page's script: six numbers, each
// from 0 to a million, or no layout at all.
TEST(PictureJson, TakesSixNumbersInTheirBoundsAndNothingElse) {
    EXPECT_EQ(pictureJson("192\t2\t100\t20\t50\t41"), pictureJson(2, 100, 20, 192, {41, 50}));
    EXPECT_EQ(pictureJson("192\t2\t100.5\t20.25\t0\t0"), pictureJson(2, 100.5, 20.25, 192, {0, 0}));
    EXPECT_EQ(pictureJson("0\t0\t0\t0\t0\t0"), pictureJson(0, 0, 0, 0, {0, 0}));
    EXPECT_EQ(pictureJson("1000000\t1\t1\t1\t1\t1"), pictureJson(1, 1, 1, 1000000, {1, 1}));
    for (const char* refused :
         {"", "192", "192\t2\t100\t20\t0", "192\t2\t100\t20\t0\t", "192\t2\t100\t20\t0\tx",
          "192\t-1\t100\t20\t0\t0", "192\t2\t1000001\t20\t0\t0", "192\t2\t1e3\t20\t0\t0",
          "192\t2 \t100\t20\t0\t0", "nan\t2\t100\t20\t0\t0", "192\t\t100\t20\t0\t0",
          "192\t2\t100\t20\t0\t0\t0"}) {
        EXPECT_EQ(pictureJson(refused), "null") << '"' << refused << '"';
    }
}

// Whatever a call throws reaches the page as a failure it can show.
TEST(BridgeAnswer, NothingThrownLeavesTheEngine) {
    std::string kept;
    EXPECT_STREQ(bridgeAnswer(kept, [] { return std::string("{}"); }), "{}");
    EXPECT_STREQ(bridgeAnswer(kept, []() -> std::string { throw std::bad_alloc(); }),
                 kOutOfMemoryAnswer);
    EXPECT_STREQ(bridgeAnswer(kept, []() -> std::string { throw std::out_of_range("\"x\"\n"); }),
                 "{\"failure\": \"计算器出错：\\\"x\\\"\\u000a\"}");
    EXPECT_STREQ(bridgeAnswer(kept, []() -> std::string { throw 42; }),
                 "{\"failure\": \"计算器出错：未知的错误\"}");
}

}  // namespace
}  // namespace web
