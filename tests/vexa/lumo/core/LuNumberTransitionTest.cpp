/*
 * Checks two LuNumber helpers against tables of expected numbers: getTransition, which returns a
 * whole list of values between two ends, and setTransition, which returns the next value of a
 * gradual approach. Table rows reach the parameterized fixtures through GetParam, while plain
 * tests cover step counts, defaults and optional arguments. Most lists pass through one rounding
 * helper first, so the tables can hold short decimals.
 */
#include "vexa/lumo/core/LuNumber.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Values as the tables show them: rounded to two decimals.
std::vector<double> rounded(const dyn::List& values) {
    // Rounding to a whole number before dividing by 100 gives the same double as a literal such as
    // 37.78, so the lists can be compared with exact equality.
    std::vector<double> shown;
    for (const DynValue& value : values) {
        shown.push_back(std::round(value.toNumber() * 100) / 100);
    }
    return shown;
}

struct EasingCase {
    const char* label;
    double begin;
    double end;
    // A single number eases the whole distance; a list gives one easing per segment.
    DynValue speed;
    std::vector<double> values;
};

class GetTransitionTest : public ::testing::TestWithParam<EasingCase> {};

TEST_P(GetTransitionTest, GivesTheValuesOfTheEasing) {
    const EasingCase& easing = GetParam();
    EXPECT_EQ(rounded(LuNumber::getTransition(easing.begin, easing.end, 10, easing.speed)),
              easing.values);
}

// At speed 100 the increments shrink evenly from 20 to 0 (20, 17.78, 15.56 and so on) and add up
// to 100; -100 runs them backwards. With two segments the start is not listed separately: the
// leading 0 of inOut comes from a first increment of 0, then 5, 10, 15 and 20 lead to 50.
INSTANTIATE_TEST_SUITE_P(
    Tables, GetTransitionTest,
    ::testing::Values(
        EasingCase{"linear", 0, 100, 0, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        EasingCase{"slowing",
                   0,
                   100,
                   100,
                   {0, 20, 37.78, 53.33, 66.67, 77.78, 86.67, 93.33, 97.78, 100, 100}},
        EasingCase{"speeding",
                   0,
                   100,
                   -100,
                   {0, 0, 2.22, 6.67, 13.33, 22.22, 33.33, 46.67, 62.22, 80, 100}},
        EasingCase{"singleInAList",
                   0,
                   100,
                   DynValue::list({-100}),
                   {0, 0, 2.22, 6.67, 13.33, 22.22, 33.33, 46.67, 62.22, 80, 100}},
        EasingCase{
            "inOut", 0, 100, DynValue::list({-100, 100}), {0, 5, 15, 30, 50, 70, 85, 95, 100, 100}},
        EasingCase{"inOutDownwards",
                   100,
                   -100,
                   DynValue::list({-100, 100}),
                   {100, 90, 70, 40, 0, -40, -70, -90, -100, -100}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(GetTransition, LinearValuesAreExact) {
    const dyn::List values = LuNumber::getTransition(0, 100, 10, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values[i].toNumber(), 10.0 * static_cast<double>(i));
    }
}

TEST(GetTransition, SegmentsShareTheStepsCeilingFirst) {
    const dyn::List values = LuNumber::getTransition(0, 90, 10, DynValue::list({0, 0, 0}));
    // 4, 4 and 3 steps over thirds of the distance.
    EXPECT_EQ(rounded(values),
              (std::vector<double>{7.5, 15, 22.5, 30, 37.5, 45, 52.5, 60, 70, 80, 90}));
}

TEST(GetTransition, StepsAreCutToAWholeNumber) {
    EXPECT_EQ(rounded(LuNumber::getTransition(0, 100, 10.9, 100)),
              rounded(LuNumber::getTransition(0, 100, 10, 100)));
}

TEST(GetTransition, OneStepOrLessGivesTheTwoEnds) {
    for (double steps : {1.0, 0.0, 0.5}) {
        EXPECT_EQ(rounded(LuNumber::getTransition(3, 8, steps, 100)), (std::vector<double>{3, 8}));
    }
}

TEST(GetTransition, TheDefaultsAreTenLinearSteps) {
    EXPECT_EQ(rounded(LuNumber::getTransition(0, 50)),
              (std::vector<double>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50}));
}

struct ApproachCase {
    double start;
    double end;
    bool isRotation;
    double next;
};

class SetTransitionTest : public ::testing::TestWithParam<ApproachCase> {};

TEST_P(SetTransitionTest, TakesOneStepOfTheApproach) {
    const ApproachCase& approach = GetParam();
    EXPECT_DOUBLE_EQ(
        LuNumber::setTransition(approach.start, approach.end, 10, 0.1, approach.isRotation),
        approach.next);
}

// A step covers a tenth of the distance, and 99.95 is close enough to snap to 100. Rotations take
// the short way round: 350 to 10 starts from 350 - 360 = -10 and adds 20 / 10, giving -8. A half
// turn, -90 to 90, is not wrapped.
INSTANTIATE_TEST_SUITE_P(
    Steps, SetTransitionTest,
    ::testing::Values(ApproachCase{0, 100, false, 10}, ApproachCase{99.95, 100, false, 100},
                      ApproachCase{100, 0, false, 90}, ApproachCase{350, 10, true, -8},
                      ApproachCase{10, 350, true, 368}, ApproachCase{-90, 90, true, -72},
                      ApproachCase{0, 90, true, 9}));

TEST(SetTransition, SpeedAndToleranceAreArguments) {
    EXPECT_DOUBLE_EQ(LuNumber::setTransition(0, 100, 4), 25);
    // The distance of 100 exceeds the tolerance of 20, but the step of 100 / 10 = 10 does not, so
    // the result jumps to the end.
    EXPECT_DOUBLE_EQ(LuNumber::setTransition(0, 100, 10, 20), 100);
}

} // namespace
