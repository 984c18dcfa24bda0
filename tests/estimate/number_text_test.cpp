/*
 * Tests how singleText and doubleText write numbers: seven significant digits for a single and
 * fifteen for a double, with trailing zeros dropped and negative zero written as "0". A value
 * whose rounded form falls below 0.0001, or needs more digits than the precision, switches to an
 * exponent form such as "1.234568E+07" or "1E-05", with a signed exponent of at least two digits.
 * Each table case runs a single value through one function.
 */
#include "estimate/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>

namespace estimate {
namespace {

// A value and its text; a single's value is held as a double, which holds it
// exactly.
struct TextCase {
    // Every float is exact as a double, so casting back in the test recovers the same single.
    double value;
    std::string text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.text;
}

class SingleTextTable : public ::testing::TestWithParam<TextCase> {};

// 1234567 still fits the plain form, but 12345678 needs eight digits and switches to the exponent
// form. 138.709991 rounds to 138.7100 and shows as "138.71".
TEST_P(SingleTextTable, SevenSignificantDigits) {
    EXPECT_EQ(singleText(static_cast<float>(GetParam().value)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SingleTextTable,
    ::testing::Values(TextCase{100.0f, "100"}, TextCase{0.5f, "0.5"}, TextCase{-1.0f, "-1"},
                      TextCase{0.8831f, "0.8831"}, TextCase{60.3f, "60.3"},
                      TextCase{1.0f / 3.0f, "0.3333333"}, TextCase{0.1f, "0.1"},
                      TextCase{0.0f, "0"}, TextCase{-0.0f, "0"}, TextCase{138.709991f, "138.71"},
                      TextCase{123.45675f, "123.4567"}, TextCase{1234567.0f, "1234567"},
                      // Eight digits leave the plain range.
                      TextCase{12345678.0f, "1.234568E+07"}, TextCase{99999992.0f, "9.999999E+07"},
                      // The single nearest 0.0001 lies below it; rounding to seven
                      // digits carries it into the plain range.
                      TextCase{0.0001f, "0.0001"}, TextCase{0.00001f, "1E-05"},
                      TextCase{0.00009999999f, "9.999999E-05"}, TextCase{1.5e10f, "1.5E+10"},
                      TextCase{-2e20f, "-2E+20"}, TextCase{FLT_MAX, "3.402823E+38"},
                      TextCase{std::numeric_limits<float>::denorm_min(), "1.401298E-45"}));

class DoubleTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(DoubleTextTable, FifteenSignificantDigits) {
    EXPECT_EQ(doubleText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DoubleTextTable,
    ::testing::Values(TextCase{0.1 * 3, "0.3"},
                      TextCase{static_cast<double>(60.3f) - 1, "59.2999992370605"},
                      TextCase{static_cast<double>(0.1f), "0.100000001490116"},
                      TextCase{30.0, "30"}, TextCase{-1.0, "-1"}, TextCase{-0.0, "0"},
                      TextCase{2.5, "2.5"}, TextCase{123456789012345.0, "123456789012345"},
                      TextCase{1234567890123456.0, "1.23456789012346E+15"}, TextCase{1e15, "1E+15"},
                      TextCase{1e-5, "1E-05"}, TextCase{0.0001, "0.0001"},
                      TextCase{1e300, "1E+300"}, TextCase{DBL_MAX, "1.79769313486232E+308"},
                      TextCase{std::numeric_limits<double>::denorm_min(),
                               "4.94065645841247E-324"}));

TEST(NumberText, SingleNeverShowsMoreThanSevenDigitsOfTheSameValue) {
    // The same stored value, shown by the two rules.
    EXPECT_EQ(singleText(0.1f), "0.1");
    // The float 0.1f widens exactly to the double 0.100000001490116..., which fifteen digits show
    // in full.
    EXPECT_EQ(doubleText(0.1f), "0.100000001490116");
}

}  // namespace
}  // namespace estimate
