#include "estimate/conversions.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "estimate/run_time_error.h"

namespace estimate {
namespace {

// The outcome of a conversion: a value or the kind of error it raised.
template <typename T>
struct Outcome {
    // attempt sets exactly one of these two: the value when the conversion returns, or the error
    // kind when it throws.
    std::optional<T> value;
    std::optional<ErrorKind> error;
};

// Only RunTimeError is caught, so any other exception escapes and fails the test instead of
// becoming an Outcome.
template <typename T, typename F>
Outcome<T> attempt(F&& convert) {
    try {
        return {convert(), std::nullopt};
    } catch (const RunTimeError& e) {
        return {std::nullopt, e.kind()};
    }
}

// Builds long runs of a digit, for example 5000 leading zeros before "42", or 39 zeros after "1"
// to make 1e39.
std::string digits(std::size_t count, char digit = '0') {
    return std::string(count, digit);
}

// A text and what converting it gives: the value, or the kind of error.
template <typename T>
struct Case {
    std::string text;
    std::optional<T> expected;
    std::optional<ErrorKind> error;
};
using SingleCase = Case<float>;
using DoubleCase = Case<double>;
using IntegerCase = Case<int>;

// googletest prints a failing parameter with this. It keeps only the first 24 characters so that
// texts thousands of digits long stay readable; a shorter text prints whole.
template <typename T>
void PrintTo(const Case<T>& c, std::ostream* os) {
    *os << "\"" << c.text.substr(0, 24) << "\"";
}

template <typename T, typename F>
void expectOutcome(const Case<T>& c, F&& convert) {
    // The conversion's result is cast to the case's type so that one helper serves float, double
    // and int cases.
    const auto out = attempt<T>([&] { return static_cast<T>(convert(c.text)); });
    if (c.error) {
        // When this assertion fails, out.value is set, so dereferencing it in the message is
        // valid.
        ASSERT_FALSE(out.value) << "text \"" << c.text << "\" gave " << *out.value;
        EXPECT_EQ(*out.error, *c.error);
    } else {
        ASSERT_TRUE(out.value) << "text \"" << c.text << "\" failed";
        // Bit-exact: the value nearest the decimal text, sign of zero included.
        EXPECT_EQ(std::signbit(double(*out.value)), std::signbit(double(*c.expected)));
        EXPECT_EQ(*out.value, *c.expected) << c.text;
    }
}

class SingleConversion : public ::testing::TestWithParam<SingleCase> {};

TEST_P(SingleConversion, GivesNearestFloatOrTheError) {
    expectOutcome(GetParam(), [](const std::string& t) { return toSingle(t); });
}

// 1 + 2^-23, the smallest float above 1.
const float kAfterOne = std::nextafter(1.0f, 2.0f);

// The FLT_MAX texts bracket the midpoint (2 - 2^-24) * 2^127 between FLT_MAX and 2^128. One below
// it rounds down to FLT_MAX; the midpoint itself ties to the even 2^128 and overflows. 1e-45
// rounds to denorm_min, about 1.4e-45, and 1e-50 rounds to zero with its sign kept.
INSTANTIATE_TEST_SUITE_P(
    Texts, SingleConversion,
    ::testing::Values(
        SingleCase{"60", 60.0f, {}}, SingleCase{"0.5", 0.5f, {}}, SingleCase{".5", 0.5f, {}},
        SingleCase{"5.", 5.0f, {}}, SingleCase{"007", 7.0f, {}}, SingleCase{"0.1", 0.1f, {}},
        SingleCase{"60.3", 60.3f, {}}, SingleCase{" 12 ", 12.0f, {}},
        SingleCase{"\t+3\t", 3.0f, {}}, SingleCase{"-3", -3.0f, {}}, SingleCase{"-0", -0.0f, {}},
        // Just above the halfway point between 1 and the next float: rounding to a
        // double first lands exactly on the halfway point, and a second rounding
        // would give 1. The nearest float is the one above.
        SingleCase{"1.0000000596046447755", kAfterOne, {}},
        SingleCase{"340282346638528859811704183484516925440", FLT_MAX, {}},
        SingleCase{"340282356779733661637539395458142568447", FLT_MAX, {}},
        SingleCase{"340282356779733661637539395458142568448", {}, ErrorKind::Overflow},
        SingleCase{"1" + digits(39), {}, ErrorKind::Overflow},
        SingleCase{"-1" + digits(39), {}, ErrorKind::Overflow},
        // Too small is not an error: it gives the nearest value.
        SingleCase{"0." + digits(44) + "1", std::numeric_limits<float>::denorm_min(), {}},
        SingleCase{"0." + digits(49) + "1", 0.0f, {}},
        SingleCase{"-0." + digits(49) + "1", -0.0f, {}}, SingleCase{digits(5000) + "42", 42.0f, {}},
        SingleCase{"", {}, ErrorKind::TypeMismatch}, SingleCase{" ", {}, ErrorKind::TypeMismatch},
        SingleCase{".", {}, ErrorKind::TypeMismatch},
        SingleCase{"1.2.3", {}, ErrorKind::TypeMismatch},
        SingleCase{"5..5", {}, ErrorKind::TypeMismatch},
        SingleCase{"1,5", {}, ErrorKind::TypeMismatch},
        SingleCase{"1 000", {}, ErrorKind::TypeMismatch},
        SingleCase{"1e3", {}, ErrorKind::TypeMismatch},
        SingleCase{"1E3", {}, ErrorKind::TypeMismatch},
        SingleCase{"0x10", {}, ErrorKind::TypeMismatch},
        SingleCase{"inf", {}, ErrorKind::TypeMismatch},
        SingleCase{"nan", {}, ErrorKind::TypeMismatch},
        SingleCase{"+", {}, ErrorKind::TypeMismatch}, SingleCase{"-.", {}, ErrorKind::TypeMismatch},
        SingleCase{"--1", {}, ErrorKind::TypeMismatch},
        SingleCase{"+-1", {}, ErrorKind::TypeMismatch},
        SingleCase{"abc", {}, ErrorKind::TypeMismatch},
        SingleCase{"１２", {}, ErrorKind::TypeMismatch},  // full-width digits
        SingleCase{"\x01"
                   "1",
                   {},
                   ErrorKind::TypeMismatch},
        SingleCase{"1\n", {}, ErrorKind::TypeMismatch},
        SingleCase{std::string("1\0", 2), {}, ErrorKind::TypeMismatch}));

class DoubleConversion : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DoubleConversion, GivesNearestDoubleOrTheError) {
    expectOutcome(GetParam(), [](const std::string& t) { return toDouble(t); });
}

// "1" with 309 zeros is 1e309, which is above DBL_MAX (about 1.8e308) and overflows; "0." with 400
// zeros then "1" is 1e-401 and underflows to 0.
INSTANTIATE_TEST_SUITE_P(Texts, DoubleConversion,
                         ::testing::Values(DoubleCase{"0.1", 0.1, {}},
                                           DoubleCase{"012.50", 12.5, {}},
                                           DoubleCase{"5.", 5.0, {}}, DoubleCase{".5", 0.5, {}},
                                           // Forty digits overflow a single but not a double.
                                           DoubleCase{"1" + digits(39), 1e39, {}},
                                           DoubleCase{"1" + digits(309), {}, ErrorKind::Overflow},
                                           DoubleCase{"0." + digits(400) + "1", 0.0, {}},
                                           DoubleCase{"", {}, ErrorKind::TypeMismatch},
                                           DoubleCase{"2..", {}, ErrorKind::TypeMismatch}));

class IntegerConversion : public ::testing::TestWithParam<IntegerCase> {};

// Halves go to the even neighbour and the result must fit -32768..32767. So "32766.5" gives 32766,
// while "32767.5" rounds to 32768 and overflows. "-32768.5" rounds to the even -32768 and fits,
// but "-32768.6" goes to -32769.
TEST_P(IntegerConversion, RoundsHalvesToEvenWithinSixteenBits) {
    expectOutcome(GetParam(), [](const std::string& t) { return toInteger(t); });
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerConversion,
    ::testing::Values(
        IntegerCase{"2.5", 2, {}}, IntegerCase{"3.5", 4, {}}, IntegerCase{"0.5", 0, {}},
        IntegerCase{"1.5", 2, {}}, IntegerCase{"-2.5", -2, {}}, IntegerCase{"-0.5", 0, {}},
        IntegerCase{"2.51", 3, {}}, IntegerCase{"2.49", 2, {}},
        // Decided on the digits, not on a double: this is above the half.
        IntegerCase{"2.50000000000000000000001", 3, {}},
        IntegerCase{"2.4999999999999999999999", 2, {}}, IntegerCase{"007", 7, {}},
        IntegerCase{"5.", 5, {}}, IntegerCase{".5", 0, {}}, IntegerCase{"32767", 32767, {}},
        IntegerCase{"32766.5", 32766, {}}, IntegerCase{"-32768", -32768, {}},
        IntegerCase{"-32768.5", -32768, {}}, IntegerCase{digits(3000) + "12", 12, {}},
        IntegerCase{"32768", {}, ErrorKind::Overflow},
        IntegerCase{"32767.5", {}, ErrorKind::Overflow},
        IntegerCase{"-32769", {}, ErrorKind::Overflow},
        IntegerCase{"-32768.6", {}, ErrorKind::Overflow},
        IntegerCase{"100000", {}, ErrorKind::Overflow},
        IntegerCase{"1" + digits(40), {}, ErrorKind::Overflow},
        IntegerCase{"", {}, ErrorKind::TypeMismatch}, IntegerCase{".", {}, ErrorKind::TypeMismatch},
        IntegerCase{"1.2.3", {}, ErrorKind::TypeMismatch}));

TEST(ByteConversion, HoldsZeroTo255Only) {
    EXPECT_EQ(toByte(0), 0);
    EXPECT_EQ(toByte(255), 255);
    for (int bad : {-1, 256, 32767}) {
        // Results are compared as int so that EXPECT_EQ and the Outcome work whatever type toByte
        // returns.
        const auto out = attempt<int>([&] { return static_cast<int>(toByte(bad)); });
        ASSERT_TRUE(out.error) << bad;
        EXPECT_EQ(*out.error, ErrorKind::Overflow);
    }
}

TEST(StoreSingle, RoundsOnceAndOverflowsPastTheSingleRange) {
    // (2 - 2^-24) * 2^127, the midpoint between FLT_MAX and 2^128. The double just below it must
    // round to FLT_MAX, while the midpoint, anything larger, infinity and NaN must all raise
    // Overflow.
    const double halfwayToInfinity = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
    EXPECT_EQ(storeSingle(0.1), 0.1f);
    EXPECT_EQ(storeSingle(FLT_MAX), FLT_MAX);
    EXPECT_EQ(storeSingle(std::nextafter(halfwayToInfinity, 0.0)), FLT_MAX);
    EXPECT_EQ(storeSingle(-std::nextafter(halfwayToInfinity, 0.0)), -FLT_MAX);
    for (double bad : {halfwayToInfinity, -halfwayToInfinity, 1e39, HUGE_VAL, std::nan("")}) {
        const auto out = attempt<float>([&] { return storeSingle(bad); });
        ASSERT_TRUE(out.error) << bad;
        EXPECT_EQ(*out.error, ErrorKind::Overflow);
    }
}

TEST(RunTimeErrorText, NamesTheKindInChinese) {
    // Each message is the shared prefix 运行时错误： followed by the name of its kind.
    EXPECT_EQ(RunTimeError(ErrorKind::TypeMismatch).message(), "运行时错误：类型不匹配");
    EXPECT_EQ(RunTimeError(ErrorKind::Overflow).message(), "运行时错误：溢出");
    EXPECT_EQ(RunTimeError(ErrorKind::SubscriptOutOfRange).message(), "运行时错误：下标越界");
    EXPECT_EQ(RunTimeError(ErrorKind::PrinterError).message(), "运行时错误：打印机错误");
}

}  // namespace
}  // namespace estimate
