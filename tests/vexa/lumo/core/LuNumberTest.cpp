/*
 * Checks the numeric helpers of LuNumber by calling them with literal arguments and comparing the
 * results. The random tests work in two ways: some draw thousands of times and look at the
 * frequencies, others queue exact values with setRandomValues, which the following draws use up in
 * order, so the order of the calls matters there. Range, direction and padding checks are driven
 * by tables of cases, each with a stream operator that makes a failing case readable. The
 * remaining tests need no TestRuntime and pin down edge cases such as ties, missing bounds, NaN
 * and negative values.
 */
#include "vexa/lumo/core/LuNumber.h"

#include "support/TestRuntime.h"
#include "base/object/FrameworkObject.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <ostream>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A plain bag with x and y is enough wherever a helper reads a position by name.
DynValue point(double x, double y) {
    return DynValue::bag({{"x", x}, {"y", y}});
}

class LuNumberRandomTest : public testing::Test {
protected:
    TestRuntime runtime;
};

// Rounding sends [0, 0.5) to 0, [0.5, 1.5) to 1 and [1.5, 2) to 2, so each bound gets an interval
// half as wide as the middle value: 0.25, 0.50 and 0.25 of the draws.
TEST_F(LuNumberRandomTest, RoundedDrawsGiveTheBoundsHalfAsOften) {
    std::map<double, int> counts;
    const int draws = 200000;
    for (int i = 0; i < draws; ++i) {
        ++counts[LuNumber::getRandom(0, 2, DynValue::bag({{"round", true}}))];
    }
    // This has to come before the lookups below, because operator[] on a map inserts a missing key
    // and would hide an absent or extra result.
    ASSERT_EQ(counts.size(), 3u);
    // With 200000 draws the standard deviation of a share is about 0.001, so a tolerance of 0.01
    // leaves room for chance while still telling 0.25 from an even third.
    EXPECT_NEAR(counts[0] / double(draws), 0.25, 0.01);
    EXPECT_NEAR(counts[1] / double(draws), 0.50, 0.01);
    EXPECT_NEAR(counts[2] / double(draws), 0.25, 0.01);
}

// The arguments as passed in min and max, next to the bounds the draw is expected to use in low
// and high.
struct RangeCase {
    double min;
    double max;
    double low;
    double high;
};

// GoogleTest finds this operator through the namespace of RangeCase and prints the case with it;
// otherwise it would show raw bytes.
std::ostream& operator<<(std::ostream& out, const RangeCase& c) {
    return out << "getRandom(" << c.min << ", " << c.max << ")";
}

class LuNumberRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(LuNumberRangeTest, DrawsFromTheLowBoundUpToTheHighOne) {
    TestRuntime runtime;
    const RangeCase& c = GetParam();
    // One value is used per call below: 0.0 gives the low bound exactly, 0.5 the middle, and
    // 0.999999 a result just under the high bound. For the widest case, -2 to 10, the last is
    // 9.999988, well within the 1e-4 allowed.
    runtime.setRandomValues({0.0, 0.5, 0.999999});
    EXPECT_EQ(LuNumber::getRandom(c.min, c.max), c.low);
    EXPECT_DOUBLE_EQ(LuNumber::getRandom(c.min, c.max), (c.low + c.high) / 2);
    const double top = LuNumber::getRandom(c.min, c.max);
    EXPECT_LT(top, c.high);
    EXPECT_NEAR(top, c.high, 1e-4);
}

// When min exceeds max, a max of 1 is treated like a single argument, so (5, 1) means 0 to 5 and
// (3, 1) means 0 to 3. With another max the two bounds are swapped: (3, 2) draws from 2 to 3 and
// (10, -2) from -2 to 10.
INSTANTIATE_TEST_SUITE_P(Cases, LuNumberRangeTest,
                         testing::Values(RangeCase{0, 1, 0, 1}, RangeCase{5, 1, 0, 5},
                                         RangeCase{3, 1, 0, 3}, RangeCase{3, 2, 2, 3},
                                         RangeCase{-4, 6, -4, 6}, RangeCase{10, -2, -2, 10}));

TEST_F(LuNumberRandomTest, DefaultsAndOptionBag) {
    for (int i = 0; i < 1000; ++i) {
        const double x = LuNumber::getRandom();
        ASSERT_GE(x, 0);
        ASSERT_LT(x, 1);
        const double five = LuNumber::getRandom(5);
        ASSERT_GE(five, 0);
        ASSERT_LT(five, 5);
    }
    // The option bag is filled in place, so the caller's own bag holds the defaults after the
    // call.
    const DynValue param = DynValue::bag();
    LuNumber::getRandom(0, 1, param);
    EXPECT_EQ(param.get("mode").text(), "full");
    // The type is checked as well, since an absent entry would also count as not truthy on the
    // next line.
    EXPECT_TRUE(param.get("round").isBoolean());
    EXPECT_FALSE(param.get("round").truthy());
}

TEST_F(LuNumberRandomTest, RoundingIsHalfUp) {
    // 0 + 0.25 * 2 is exactly 0.5 and goes up to 1, while 0.2499999 gives 0.4999998 and goes down
    // to 0.
    runtime.setRandomValues({0.25, 0.2499999});
    EXPECT_EQ(LuNumber::getRandom(0, 2, DynValue::bag({{"round", true}})), 1);
    EXPECT_EQ(LuNumber::getRandom(0, 2, DynValue::bag({{"round", true}})), 0);
    runtime.setRandomValues({0.25});
    // -2 + 0.25 * 2 is -1.5, and a half goes towards positive infinity, giving -1 where std::round
    // would give -2.
    EXPECT_EQ(LuNumber::getRandomRounded(-2, 0), -1.0);
}

TEST_F(LuNumberRandomTest, BorderModeGivesOnlyTheBounds) {
    std::map<double, int> counts;
    for (int i = 0; i < 2000; ++i) {
        ++counts[LuNumber::getRandom(4, 8, DynValue::bag({{"mode", "border"}}))];
    }
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_NEAR(counts[4] / 2000.0, 0.5, 0.05);
    EXPECT_NEAR(counts[8] / 2000.0, 0.5, 0.05);
    // An unknown mode is no error: the result is 0, even though 0 lies outside 4 to 8.
    EXPECT_EQ(LuNumber::getRandom(4, 8, DynValue::bag({{"mode", "other"}})), 0);
}

TEST_F(LuNumberRandomTest, BorderModeTakesTheBoundsAsTheFullModeDoes) {
    // The first draw picks the lower bound, the second the upper one.
    struct Case {
        double min, max, lower, upper;
    };
    // The bounds are put in order before one is picked, so (5, 1) again means 0 and 5, and (8, 4)
    // gives 4 first and then 8.
    for (const Case& c : {Case{5, 1, 0, 5}, Case{8, 4, 4, 8}, Case{4, 8, 4, 8}}) {
        // Each case makes two draws, so the queue is set anew for each one.
        runtime.setRandomValues({0.1, 0.9});
        const DynValue border = DynValue::bag({{"mode", "border"}});
        EXPECT_EQ(LuNumber::getRandom(c.min, c.max, border), c.lower) << c.min << " " << c.max;
        EXPECT_EQ(LuNumber::getRandom(c.min, c.max, border), c.upper) << c.min << " " << c.max;
    }
}

TEST_F(LuNumberRandomTest, BoundsFromAListOrFromTexts) {
    runtime.setRandomValues({0.5, 0.5, 0.5, 0.5});
    EXPECT_EQ(LuNumber::getRandomWithArray(DynValue::list({10, 20})), 15);
    // With only one entry the missing max behaves like the default of getRandom, so the range is 0
    // to 4 and the middle is 2.
    EXPECT_EQ(LuNumber::getRandomWithArray(DynValue::list({4})), 2);
    // Texts are turned into numbers first, with the surrounding spaces ignored: 10 + 0.5 * 20 is
    // 20.
    EXPECT_EQ(LuNumber::getRandomWithCalcul("10", " 30 "), 20);
    EXPECT_EQ(
        LuNumber::getRandomWithArray(DynValue::list({10, 20}), DynValue::bag({{"mode", "none"}})),
        0);
}

TEST(LuNumberTest, Tests) {
    EXPECT_TRUE(LuNumber::isEven(4));
    EXPECT_TRUE(LuNumber::isEven(0));
    EXPECT_TRUE(LuNumber::isEven(-2));
    EXPECT_FALSE(LuNumber::isEven(3));
    EXPECT_FALSE(LuNumber::isEven(-3));
    // A fraction or NaN is not even, so the check cannot simply cut the value to an integer first.
    EXPECT_FALSE(LuNumber::isEven(2.5));
    EXPECT_FALSE(LuNumber::isEven(NaN));

    // Both bounds are exclusive.
    EXPECT_FALSE(LuNumber::isBetween(5, 5, 10));
    EXPECT_FALSE(LuNumber::isBetween(10, 5, 10));
    EXPECT_TRUE(LuNumber::isBetween(6, 5, 10));
    EXPECT_TRUE(LuNumber::isBetweenWithArray(6, DynValue::list({5, 10})));
    // A list with one entry has no upper bound to compare with, and the answer is then false
    // rather than an open range.
    EXPECT_FALSE(LuNumber::isBetweenWithArray(6, DynValue::list({5})));
    EXPECT_TRUE(LuNumber::isBetweenWithObject(6, DynValue::bag({{"min", 5}, {"max", 10}})));
    EXPECT_FALSE(LuNumber::isBetweenWithObject(11, DynValue::bag({{"min", 5}, {"max", 10}})));

    // In doubles 1.1 - 1 is slightly more than 0.1, so comparing that difference with a tolerance
    // of 0.1 would reject this pair.
    EXPECT_TRUE(LuNumber::isNear(1.1, 1));
    EXPECT_TRUE(LuNumber::isNear(0.9, 1));
    EXPECT_FALSE(LuNumber::isNear(1.2, 1));
    // A distance equal to the given tolerance still counts as near.
    EXPECT_TRUE(LuNumber::isNear(14, 10, 4));
}

struct DirectionCase {
    double rotation;
    double targetX;
    double targetY;
    bool pointsAt;
};

std::ostream& operator<<(std::ostream& out, const DirectionCase& c) {
    return out << "rotation " << c.rotation << " to (" << c.targetX << ", " << c.targetY << ")";
}

class IsInDirectionTest : public testing::TestWithParam<DirectionCase> {};

// The angle from the element to the target is compared with the element's rotation in degrees. The
// difference must be taken around the circle: 175 and -178.3 are 6.7 degrees apart, not 353.3.
TEST_P(IsInDirectionTest, WrapsAroundTheHalfTurn) {
    const DirectionCase& c = GetParam();
    auto element = std::make_shared<PlainObject>();
    element->setProperty("x", 0);
    element->setProperty("y", 0);
    element->setProperty("rotation", c.rotation);
    EXPECT_EQ(LuNumber::isInDirection(DynValue(element), point(c.targetX, c.targetY)), c.pointsAt);
}

// The accepted cases reach a difference of about 6.7 degrees and the refused ones start at 30, so
// the table fixes the tolerance only to somewhere in between.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsInDirectionTest,
    testing::Values(DirectionCase{0, 10, 0, true}, DirectionCase{0, 10, 1, true},
                    DirectionCase{0, 0, 10, false}, DirectionCase{90, 0, 10, true},
                    DirectionCase{-90, 0, -10, true}, DirectionCase{45, 10, 10, true},
                    // The target straight behind, at 180 degrees: near 180 and near -180.
                    DirectionCase{175, -10, 0, true}, DirectionCase{-175, -10, 0, true},
                    // Past the half turn, on the other side of -180/180.
                    DirectionCase{175, -10, -0.3, true}, DirectionCase{-175, -10, 0.3, true},
                    DirectionCase{175, -10, -5, false}, DirectionCase{-175, -10, 5, false},
                    DirectionCase{150, -10, 0, false}));

TEST(LuNumberTest, BetweenRoundAndNearest) {
    // The bounds are ordered before the percentage is applied: 25 percent of the way from 0 to 10
    // is 2.5, whereas walking from 10 down to 0 would give 7.5.
    EXPECT_EQ(LuNumber::getBetween(10, 0, 25), 2.5);
    EXPECT_EQ(LuNumber::getBetween(0, 10), 5);
    EXPECT_EQ(LuNumber::getBetweenWithArray(DynValue::list({20, 40}), 75), 35);

    EXPECT_EQ(LuNumber::getRound(2.5), 3);
    // Halves go up here too, so -1.5 becomes -1 and not -2.
    EXPECT_EQ(LuNumber::getRound(-1.5), -1);
    EXPECT_EQ(LuNumber::getRound(3.14159, 2), 3.14);
    EXPECT_EQ(LuNumber::getRound(3.14159, 2, "ceil"), 3.15);
    EXPECT_EQ(LuNumber::getRound(-3.14159, 1, "floor"), -3.2);
    // A negative number of decimals rounds to the left of the point, here to whole hundreds.
    EXPECT_EQ(LuNumber::getRound(1234, -2), 1200);
    // An unknown rounding mode returns the value untouched.
    EXPECT_EQ(LuNumber::getRound(2.7, 0, "trunc"), 2.7);

    EXPECT_EQ(LuNumber::getNearest(4, 0, 10), 0);
    // At equal distance the first bound wins.
    EXPECT_EQ(LuNumber::getNearest(5, 0, 10), 0);
    EXPECT_EQ(LuNumber::getNearest(6, 0, 10), 10);

    // Entries that are not numeric, such as "x", are passed over, while the text "9" competes as a
    // number. 6 and 8 are equally far from 7, and the earlier one is kept.
    EXPECT_EQ(LuNumber::getNearestWithArray(7, DynValue::list({1, "x", 6, 8, "9"})).text(), "6");
    EXPECT_EQ(LuNumber::getNearestWithArray(9.2, DynValue::list({1, "x", 6, 8, "9"})).text(), "9");
    // With no usable entry the result reads as 0, whether the list is empty or holds only words.
    EXPECT_EQ(LuNumber::getNearestWithArray(7, DynValue::list()).text(), "0");
    EXPECT_EQ(LuNumber::getNearestWithArray(7, DynValue::list({"a", "b"})).text(), "0");
}

TEST(LuNumberTest, Average) {
    // Every entry counts in the divisor, even one that adds nothing: 2 + 4 + 1 + 0 + 0 is 7,
    // divided by 5 gives 1.4.
    EXPECT_EQ(LuNumber::getAverage(DynValue::list({2, "4", true, DynValue::null(), "x"})), 1.4);
    EXPECT_EQ(LuNumber::getAverage(DynValue::list({3})), 3);
    EXPECT_TRUE(std::isnan(LuNumber::getAverage(DynValue::list())));
}

TEST(LuNumberTest, AnglesAndDistances) {
    // Angles are in degrees and grow towards positive y. Straight left is 180, not -180, and the
    // optional third argument is added to the result: 45 + 10 is 55.
    EXPECT_EQ(LuNumber::getAngle(point(0, 0), point(10, 0)), 0);
    EXPECT_EQ(LuNumber::getAngle(point(0, 0), point(0, 10)), 90);
    EXPECT_EQ(LuNumber::getAngle(point(0, 0), point(-10, 0)), 180);
    EXPECT_EQ(LuNumber::getAngle(point(0, 0), point(0, -10)), -90);
    EXPECT_EQ(LuNumber::getAngle(point(1, 1), point(2, 2), 10), 55);
    EXPECT_EQ(LuNumber::getDistance(point(1, 2), point(4, 6)), 5);
    EXPECT_EQ(LuNumber::getDistanceWithValues(0, 0, -3, 4), 5);
}

TEST(LuNumberTest, Limits) {
    EXPECT_EQ(LuNumber::setLimit(-5), -5);
    EXPECT_EQ(LuNumber::setLimit(5, 0, 3), 3);
    EXPECT_EQ(LuNumber::setLimit(-1, 0, 3), 0);
    EXPECT_EQ(LuNumber::setLimit(2, 0, 3), 2);
    EXPECT_EQ(LuNumber::setLimit(100, 0), 100);
    // NO_LIMIT leaves the lower side open, so -100 passes while the upper bound of 3 still
    // applies.
    EXPECT_EQ(LuNumber::setLimit(-100, LuNumber::NO_LIMIT, 3), -100);
    EXPECT_EQ(LuNumber::setLimitWithArray(9, DynValue::list({0, 3})), 3);
    // A list without a second entry leaves the upper side open, so 9 stays 9.
    EXPECT_EQ(LuNumber::setLimitWithArray(9, DynValue::list({0})), 9);
}

struct TextCase {
    double value;
    double width;
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) {
    return out << c.value << " on " << c.width;
}

class ChangeToStringTest : public testing::TestWithParam<TextCase> {};

TEST_P(ChangeToStringTest, PadsWithZeros) {
    EXPECT_EQ(LuNumber::changeToString(GetParam().value, GetParam().width), GetParam().text);
}

// The value is cut towards zero before padding, so 7.9 becomes 007 and -7.9 becomes -7. The minus
// sign counts in the width and stays ahead of the zeros, as in -05. The width is a minimum that
// never shortens a number, and NaN is written as 0.
INSTANTIATE_TEST_SUITE_P(Cases, ChangeToStringTest,
                         testing::Values(TextCase{7, 2, "07"}, TextCase{123, 2, "123"},
                                         TextCase{7.9, 3, "007"}, TextCase{0, 2, "00"},
                                         TextCase{-5, 3, "-05"}, TextCase{-5, 2, "-5"},
                                         TextCase{-7.9, 1, "-7"}, TextCase{42, 0, "42"},
                                         TextCase{NaN, 2, "00"}));

TEST(LuNumberTest, Thousands) {
    EXPECT_EQ(LuNumber::changeToStringOfThousand(1234567), "1 234 567");
    EXPECT_EQ(LuNumber::changeToStringOfThousand(123), "123");
    EXPECT_EQ(LuNumber::changeToStringOfThousand(1000.9), "1 000");
    // The sign must not be counted as a digit when grouping, or -123 would gain a space after the
    // minus.
    EXPECT_EQ(LuNumber::changeToStringOfThousand(-123), "-123");
    EXPECT_EQ(LuNumber::changeToStringOfThousand(-1234), "-1 234");
    EXPECT_EQ(LuNumber::changeToStringOfThousand(0), "0");
}

TEST(LuNumberTest, StringOrNumber) {
    EXPECT_EQ(LuNumber::changeToStringOrNumber("12").number(), 12);
    // Empty text and null both become 0; only text that does not read as a number stays text.
    EXPECT_EQ(LuNumber::changeToStringOrNumber("").number(), 0);
    EXPECT_EQ(LuNumber::changeToStringOrNumber(true).number(), 1);
    EXPECT_EQ(LuNumber::changeToStringOrNumber(DynValue::null()).number(), 0);
    EXPECT_EQ(LuNumber::changeToStringOrNumber("x").text(), "x");
    EXPECT_TRUE(LuNumber::changeToStringOrNumber(DynValue()).isText());
    EXPECT_EQ(LuNumber::changeToStringOrNumber(DynValue()).text(), "undefined");

    const DynValue inner = DynValue::list({" 3 "});
    const DynValue bag = DynValue::bag({{"a", "12"}, {"b", "x"}, {"c", inner}, {"d", true}});
    const DynValue converted = LuNumber::changeToStringOrNumber(bag);
    // A bag is converted in place and handed back, so the entries are checked through the original
    // handles, including the nested list.
    EXPECT_TRUE(converted.identical(bag));
    EXPECT_EQ(bag.get("a").number(), 12);
    EXPECT_EQ(bag.get("b").text(), "x");
    EXPECT_TRUE(bag.get("c").identical(inner));
    EXPECT_EQ(inner.asList()[0].number(), 3);
    EXPECT_TRUE(bag.get("d").isBoolean()) << "entries of other kinds stay";

    const DynValue cycle = DynValue::bag({{"n", "5"}});
    // The bag now contains itself, so the conversion has to notice containers it has already
    // entered or it would never end.
    cycle.asBag().set("self", cycle);
    LuNumber::changeToStringOrNumber(cycle);
    EXPECT_EQ(cycle.get("n").number(), 5);
    // The entry is removed so that the bag no longer holds a handle on itself.
    cycle.asBag().remove("self");
}

TEST(LuNumberTest, HexadecimalDigitsAndColours) {
    const char* digits = "0123456789ABCDEF";
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(LuNumber::changeHexadecimalToInt(std::string(1, digits[i])), i);
        EXPECT_EQ(LuNumber::changeToHexadecimal(i), std::string(1, digits[i]));
    }
    // Exactly one uppercase digit is accepted; lowercase, longer and empty texts give -1.
    EXPECT_EQ(LuNumber::changeHexadecimalToInt("f"), -1);
    EXPECT_EQ(LuNumber::changeHexadecimalToInt("G"), -1);
    EXPECT_EQ(LuNumber::changeHexadecimalToInt("10"), -1);
    EXPECT_EQ(LuNumber::changeHexadecimalToInt(""), -1);
    // Values are clamped to 0 through 15 and fractions are cut, so there is always one digit.
    EXPECT_EQ(LuNumber::changeToHexadecimal(16), "F");
    EXPECT_EQ(LuNumber::changeToHexadecimal(200), "F");
    EXPECT_EQ(LuNumber::changeToHexadecimal(-1), "0");
    EXPECT_EQ(LuNumber::changeToHexadecimal(10.9), "A");

    EXPECT_EQ(LuNumber::changeColorToPercent("FFFFFF"), 100);
    EXPECT_EQ(LuNumber::changeColorToPercent("000000"), 0);
    // The digits weigh the same whatever their place: 8+0+8+0+8+0 is 24 out of 6 * 15 = 90, or
    // 26.67 percent, cut to 26. Reading 80 as a byte would give about 50 instead.
    EXPECT_EQ(LuNumber::changeColorToPercent("808080"), 26);
    EXPECT_EQ(LuNumber::changeColorToPercent(""), 0);
}

TEST(LuNumberTest, Times) {
    const DynValue times = LuNumber::changeToTimes(3600 + 2 * 60 + 5);
    EXPECT_EQ(times.get("seconds").number(), 5);
    EXPECT_EQ(times.get("minutes").number(), 2);
    EXPECT_EQ(times.get("hours").number(), 1);
    // Hours do not wrap at a day, and the fraction of a second is dropped rather than rounded up
    // to a full minute.
    const DynValue long_ = LuNumber::changeToTimes(30 * 3600 + 59.9);
    EXPECT_EQ(long_.get("hours").number(), 30);
    EXPECT_EQ(long_.get("minutes").number(), 0);
    EXPECT_EQ(long_.get("seconds").number(), 59);

    EXPECT_EQ(LuNumber::changeFromTimes(5, 2, 1), 3725);
    // Arguments run from seconds to hours, and each is cut to a whole number before it is
    // multiplied: 2 * 60 + 5 is 125.
    EXPECT_EQ(LuNumber::changeFromTimes(5.9, 2.5), 125);
    EXPECT_EQ(LuNumber::changeFromTimes(times), 3725);
    // Entries missing from the bag count as 0.
    EXPECT_EQ(LuNumber::changeFromTimes(DynValue::bag({{"minutes", 3}})), 180);
}

} // namespace
