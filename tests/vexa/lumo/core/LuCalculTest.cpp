/*
 * Runs LuCalcul's comparison and its arithmetic over tables of cases, then tries number conversion
 * and operands that are no numbers. Both table-driven functions take a left value, an operand that
 * may start with its own operator, and a separate operator text. A row reaches its test through
 * GetParam, and the stream operator prints it when the expectation fails.
 */
#include "vexa/lumo/core/LuCalcul.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct StateCase {
    double value1;
    DynValue value2;
    std::string operatorText;
    bool holds;
};

// Has to stay in the namespace of StateCase, because gtest finds the printer by argument-dependent
// lookup.
std::ostream& operator<<(std::ostream& out, const StateCase& c) {
    return out << c.value1 << " against \"" << c.value2.text() << "\" with \"" << c.operatorText
               << '"';
}

class CheckMathForStateTest : public testing::TestWithParam<StateCase> {};

TEST_P(CheckMathForStateTest, ReadsTheOperatorAndCompares) {
    const StateCase& c = GetParam();
    EXPECT_EQ(LuCalcul::checkMathForState(c.value1, c.value2, c.operatorText), c.holds);
}

// "<" includes the limit while ">" does not: 50 passes "<50" but fails ">50". Without an operator
// the values must be equal, and an empty text equals 0. An unknown sign such as "~" or "?" makes
// the check fail even for equal numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckMathForStateTest,
    testing::Values(StateCase{40, "<50", "", true}, StateCase{50, "<50", "", true},
                    StateCase{51, "<50", "", false}, StateCase{50, ">50", "", false},
                    StateCase{51, ">50", "", true}, StateCase{5, "5", "", true},
                    StateCase{5, 5, "", true}, StateCase{5, "6", "", false},
                    // The minus sign is no comparison operator.
                    StateCase{5, "-5", "", false}, StateCase{-5, "-5", "", false},
                    StateCase{5, "=5", "", true}, StateCase{5, "!5", "", false},
                    StateCase{4, "!5", "", true}, StateCase{0, "", "", true},
                    StateCase{3, " 3", "", true}, StateCase{3, "~3", "", false},
                    StateCase{3, "é3", "", false}, StateCase{7, 5, ">", true},
                    StateCase{5, 5, "<", true}, StateCase{5, "5", "=", true},
                    StateCase{5, "5", "!", false}, StateCase{5, 5, "?", false}));

struct OperatorCase {
    double value1;
    DynValue value2;
    std::string operatorText;
    double result;
};

std::ostream& operator<<(std::ostream& out, const OperatorCase& c) {
    return out << c.value1 << " with \"" << c.value2.text() << "\" and \"" << c.operatorText << '"';
}

class ApplyMathByOperatorTest : public testing::TestWithParam<OperatorCase> {};

TEST_P(ApplyMathByOperatorTest, ReadsTheOperatorAndComputes) {
    const OperatorCase& c = GetParam();
    EXPECT_EQ(LuCalcul::applyMathByOperator(c.value1, c.value2, c.operatorText), c.result);
}

// Here a leading minus does count as an operator, so 10 with "-4" gives 6. A bare "7" or "=2"
// replaces the value, and an unknown sign such as "%" or "^" leaves the 10 as it was. The expected
// fractions are exact in binary, so plain equality is enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyMathByOperatorTest,
    testing::Values(OperatorCase{10, "+5", "", 15}, OperatorCase{10, "*3", "", 30},
                    OperatorCase{10, "7", "", 7}, OperatorCase{10, "-4", "", 6},
                    OperatorCase{10, "/4", "", 2.5}, OperatorCase{10, "=2", "", 2},
                    OperatorCase{10, "%3", "", 10}, OperatorCase{10, 3, "+", 13},
                    OperatorCase{10, "3", "*", 30}, OperatorCase{10, 3, "^", 10},
                    OperatorCase{10, "+2.5", "", 12.5}));

TEST(LuCalculTest, ConvertReadsTextsAsNumbers) {
    EXPECT_EQ(LuCalcul::convert(" 12 "), 12);
    EXPECT_EQ(LuCalcul::convert(true), 1);
    EXPECT_EQ(LuCalcul::convert("0x10"), 16);
    // The whole text has to be a number; leading digits before "px" do not count. NaN differs from
    // itself, so isnan is needed instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(LuCalcul::convert("12px")));
}

TEST(LuCalculTest, AnOperandThatIsNoNumberGivesNaN) {
    EXPECT_TRUE(std::isnan(LuCalcul::applyMathByOperator(10, "+x", "")));
    // Ordered comparisons with NaN are false, which is the result expected for an unreadable
    // limit.
    EXPECT_FALSE(LuCalcul::checkMathForState(10, ">x", ""));
}

} // namespace
