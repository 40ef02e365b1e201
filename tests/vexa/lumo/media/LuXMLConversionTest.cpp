/*
 * Pins down the two conversions a bag read from XML can go through. The tables give applyTranstype
 * one text at a time and compare the number, list, null or text that comes out. The later tests
 * run whole bags through it and through applySmooth: the first changes the bag it is given, while
 * the second builds a new one and leaves its source alone. Both stop at a depth limit, which is
 * checked with bags that hold themselves.
 */
#include "support/SameValue.h"
#include "support/TestRuntime.h"
#include "base/object/FunctionValue.h"
#include "vexa/lumo/media/LuXML.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace {

// The conversion works on the entries of a bag, so the text is wrapped under a key and read back
// from the same bag afterwards.
DynValue transtyped(const std::string& text) {
    DynValue bag = DynValue::bag({{"v", text}});
    LuXML::applyTranstype(bag);
    return bag.get("v");
}

struct ConversionCase {
    const char* text;
    DynValue expected;
};

// Lets a failing case show its text in the test output, in quotes so that blanks and empty texts
// can be seen.
std::ostream& operator<<(std::ostream& out, const ConversionCase& c) {
    return out << '"' << c.text << '"';
}

class TranstypeConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(TranstypeConversionTest, ConvertsOneText) {
    EXPECT_TRUE(sameValue(transtyped(GetParam().text), GetParam().expected));
}

// The order of the rules shows in the mixed cases. A leading # is looked at before the separators,
// so "#1 , 2" stays one text, "1 , 2", and markup also comes before them, so "a , [i]b[/i]" is not
// split. Otherwise each part of a list is converted by itself, as in "10 , 20 , x", which gives
// 10, 20 and "x". The word "inf" stays text, and so does an opening tag without its closing one.
INSTANTIATE_TEST_SUITE_P(
    Table, TranstypeConversionTest,
    testing::Values(ConversionCase{"50", 50}, ConversionCase{"", 0}, ConversionCase{"inf", "inf"},
                    ConversionCase{"YO , YA , YU", DynValue::list({"YO", "YA", "YU"})},
                    ConversionCase{"transtype , Smooth", DynValue::list({"transtype", "Smooth"})},
                    ConversionCase{"10 , 20 , x", DynValue::list({10, 20, "x"})},
                    ConversionCase{"a , b , ", DynValue::list({"a", "b", 0})},
                    ConversionCase{"a,b", "a,b"}, ConversionCase{"#0042", "0042"},
                    ConversionCase{"#1 , 2", "1 , 2"},
                    ConversionCase{"x , #7", DynValue::list({"x", "7"})},
                    ConversionCase{"Press [b]here[/b]", "Press <b>here</b>"},
                    ConversionCase{"[b]bold", "[b]bold"},
                    ConversionCase{"a , [i]b[/i]", "a , <i>b</i>"}, ConversionCase{"0x1F", 31}));

// A code ends at its second #, so "#a#b" gives "a"; a lone # gives null while "##" gives an empty
// text. The separator is a comma with a space on both sides, so "a ,b , c" splits once and a line
// break after the comma does not count. The blanks before a number include the no-break space, the
// ideographic space and the byte order mark, whereas an accented letter keeps the text as it is.
// String literals are cut after a hex escape so that the digit that follows is not read as part of
// it.
INSTANTIATE_TEST_SUITE_P(
    MoreRules, TranstypeConversionTest,
    testing::Values(ConversionCase{"#", DynValue::null()}, ConversionCase{"##", ""},
                    ConversionCase{"#a#b", "a"}, ConversionCase{"   ", 0}, ConversionCase{" 7 ", 7},
                    ConversionCase{"-2.5e3", -2500},
                    ConversionCase{"Infinity", std::numeric_limits<double>::infinity()},
                    ConversionCase{"1 , 2", DynValue::list({1, 2})},
                    ConversionCase{"a ,b , c", DynValue::list({"a ,b", "c"})},
                    ConversionCase{" , ", DynValue::list({0, 0})},
                    // Separators are found left to right and do not overlap.
                    ConversionCase{"a , , b", DynValue::list({"a", ", b"})},
                    ConversionCase{" ,  , ", DynValue::list({0, 0, 0})},
                    ConversionCase{",a , b,", DynValue::list({",a", "b,"})},
                    ConversionCase{"1, 2 ,3 , 4", DynValue::list({"1, 2 ,3", 4})},
                    ConversionCase{"cat ,\n dog", "cat ,\n dog"},
                    ConversionCase{"x , #", DynValue::list({"x", DynValue::null()})},
                    ConversionCase{"[br/]", "<br/>"}, ConversionCase{"1/]", "1/]"},
                    ConversionCase{"a]/[b", "a]/[b"}, ConversionCase{"true", "true"},
                    // Each way a number may begin, behind blanks of every kind.
                    ConversionCase{"\t\n5", 5}, ConversionCase{"\v\f-1", -1},
                    ConversionCase{"\xC2\xA0"
                                   "8",
                                   8},
                    ConversionCase{"\xE3\x80\x80"
                                   "9",
                                   9},
                    ConversionCase{"\xEF\xBB\xBF"
                                   ".5",
                                   0.5},
                    ConversionCase{"+3", 3},
                    ConversionCase{"-Infinity", -std::numeric_limits<double>::infinity()},
                    ConversionCase{"Inf", "Inf"}, ConversionCase{"x1", "x1"},
                    ConversionCase{"\xC3\xA9"
                                   "1",
                                   "\xC3\xA9"
                                   "1"}));

// The identity checks matter as much as the values: a caller that kept a reference to the bag, or
// to one nested in it, sees the converted entries.
TEST(LuXMLTranstypeTest, WalksNestedBagsInPlaceAndReturnsTheSameBag) {
    DynValue inner = DynValue::bag({{"contain", ""}, {"param", DynValue::bag({{"n", "3"}})}});
    DynValue bag = DynValue::bag({{"param", DynValue::bag({{"version", "2"}})}, {"item", inner}});
    DynValue result = LuXML::applyTranstype(bag);
    EXPECT_TRUE(result.identical(bag));
    EXPECT_TRUE(bag.get("item").identical(inner));
    EXPECT_TRUE(sameValue(
        bag, DynValue::bag({{"param", DynValue::bag({{"version", 2}})},
                            {"item", DynValue::bag({{"contain", 0},
                                                    {"param", DynValue::bag({{"n", 3}})}})}})));
}

// Applying it twice is not the same as applying it once. "a , b , c" first becomes a list, which
// the second pass turns into the text "a,b,c"; without spaces round its commas that text is no
// list any more. Numbers and plain texts come through the second pass unchanged.
TEST(LuXMLTranstypeTest, TwiceKeepsNumbersAndJoinsListsIntoText) {
    DynValue bag = DynValue::bag({{"n", "0"}, {"m", "12.5"}, {"l", "a , b , c"}, {"s", "#x"}});
    LuXML::applyTranstype(bag);
    LuXML::applyTranstype(bag);
    EXPECT_TRUE(sameValue(bag, DynValue::bag({{"n", 0}, {"m", 12.5}, {"l", "a,b,c"}, {"s", "x"}})));
}

TEST(LuXMLTranstypeTest, LeavesAbsentValuesAndObjectsAlone) {
    dyn::FunctionRef function = makeFunction([] {});
    DynValue bag = DynValue::bag({{"n", DynValue::null()}, {"f", function}});
    LuXML::applyTranstype(bag);
    EXPECT_TRUE(bag.get("n").isNull());
    EXPECT_TRUE(bag.get("f").identical(DynValue(function)));
}

// The walk has no end of its own here, so the depth limit stops it. The entries met before that
// are converted all the same, and the report names the limit of 512.
TEST(LuXMLTranstypeTest, ABagThatHoldsItselfIsReportedAndTheWalkEnds) {
    TestRuntime runtime;
    DynValue bag = DynValue::bag({{"n", "5"}});
    bag.asBag().set("self", bag);
    LuXML::applyTranstype(bag);
    EXPECT_TRUE(sameValue(bag.get("n"), 5));
    EXPECT_TRUE(runtime.logContains("Erreur dans la fonction applyTranstype() de LuXML"));
    EXPECT_TRUE(runtime.logContains("Le sac dépasse 512 niveaux d'imbrication"));
    // Unties the bag from itself before the test ends, so that it no longer refers to its own
    // holder.
    bag.asBag().remove("self");
}

// The rules differ by where an entry stands. An attribute under param moves up and keeps a zero
// but not a null, while a child that is falsy is dropped, as is a contain that is 0 or only
// blanks. A child bag left with nothing, like "empty", stays as an empty bag.
TEST(LuXMLSmoothTest, MovesAttributesUpAndDropsFalsyAndBlankEntries) {
    DynValue bag = DynValue::bag(
        {{"param", DynValue::bag({{"version", 2}, {"zero", 0}, {"gone", DynValue::null()}})},
         {"empty", DynValue::bag({{"contain", 0}})},
         {"blank", DynValue::bag({{"contain", " \t\r\n"}, {"param", DynValue::bag({{"a", 1}})}})},
         {"kept", DynValue::bag({{"contain", "hello"}})},
         {"falsy", ""},
         {"list", DynValue::list({"x", "y"})}});
    DynValue result = LuXML::applySmooth(bag);
    EXPECT_FALSE(result.identical(bag));
    EXPECT_TRUE(sameValue(result, DynValue::bag({{"version", 2},
                                                 {"zero", 0},
                                                 {"empty", DynValue::bag()},
                                                 {"blank", DynValue::bag({{"a", 1}})},
                                                 {"kept", DynValue::bag({{"contain", "hello"}})},
                                                 {"list", DynValue::list({"x", "y"})}})));
    // Lists are handed on as they are, not copied, so source and result share them.
    EXPECT_TRUE(result.get("list").identical(bag.get("list")));
}

// The nested bags are compared by identity as well as by value: neither the child nor its param
// was replaced or emptied while its attributes were copied up, and the null attribute is still
// there.
TEST(LuXMLSmoothTest, LeavesItsSourceAsItWas) {
    DynValue attributes = DynValue::bag({{"name", "a"}, {"none", DynValue::null()}});
    DynValue child = DynValue::bag({{"contain", "text"}, {"param", attributes}});
    DynValue bag = DynValue::bag({{"child", child}, {"param", DynValue::bag({{"v", 1}})}});
    DynValue result = LuXML::applySmooth(bag);
    EXPECT_TRUE(sameValue(
        result,
        DynValue::bag({{"v", 1}, {"child", DynValue::bag({{"contain", "text"}, {"name", "a"}})}})));
    EXPECT_TRUE(bag.get("child").identical(child));
    EXPECT_TRUE(child.get("param").identical(attributes));
    EXPECT_TRUE(sameValue(attributes, DynValue::bag({{"name", "a"}, {"none", DynValue::null()}})));
    EXPECT_TRUE(sameValue(child.get("contain"), "text"));
}

// Once moved up, an attribute can meet a child's key. The child bag is lost here although it had a
// text of its own.
TEST(LuXMLSmoothTest, AttributesWinOverChildrenOfTheSameName) {
    DynValue bag = DynValue::bag({{"name", DynValue::bag({{"contain", "child"}})},
                                  {"param", DynValue::bag({{"name", "attribute"}})}});
    EXPECT_TRUE(sameValue(LuXML::applySmooth(bag), DynValue::bag({{"name", "attribute"}})));
}

TEST(LuXMLSmoothTest, ABagThatHoldsItselfIsReportedAndTheCopyEnds) {
    TestRuntime runtime;
    DynValue bag = DynValue::bag({{"x", 1}});
    bag.asBag().set("self", bag);
    DynValue result = LuXML::applySmooth(bag);
    int depth = 0;
    // Follows the copies down. The last copied level has no bag under "self", which ends the loop,
    // so the depth counted is the number of levels the copy holds.
    for (DynValue level = result; level.isBag(); level = level.get("self")) {
        EXPECT_TRUE(sameValue(level.get("x"), 1));
        ++depth;
    }
    EXPECT_EQ(depth, LuXML::MAX_DEPTH);
    EXPECT_TRUE(runtime.logContains("Erreur dans la fonction applySmooth() de LuXML"));
    bag.asBag().remove("self");
}

TEST(LuXMLSmoothTest, NestingWithinTheLimitIsCopiedWhole) {
    TestRuntime runtime;
    DynValue bag = DynValue::bag({{"x", 1}});
    // The innermost bag is the first level, so MAX_DEPTH - 1 wrappings give exactly MAX_DEPTH
    // levels, the deepest nesting that both conversions take without a report.
    for (int level = 1; level < LuXML::MAX_DEPTH; ++level) {
        bag = DynValue::bag({{"in", bag}});
    }
    LuXML::applyTranstype(bag);
    DynValue result = LuXML::applySmooth(bag);
    for (int level = 1; level < LuXML::MAX_DEPTH; ++level) {
        result = result.get("in");
    }
    EXPECT_TRUE(sameValue(result, DynValue::bag({{"x", 1}})));
    EXPECT_TRUE(runtime.logLines().empty());
}

} // namespace
