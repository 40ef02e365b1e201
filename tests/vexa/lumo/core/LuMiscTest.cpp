#include "vexa/lumo/core/LuMisc.h"

#include "support/StaticsScope.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuCore.h"
#include "base/object/FrameworkObject.h"
#include "base/object/FunctionValue.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Parentheses matter: with braces the initializer list constructor would win and give a string of
// two characters, the first with code 61.
const std::string RULE(61, '-');

class LuMiscTest : public testing::Test {
protected:
    // Declared before the statics scope, so it is destroyed after it and is still there while the
    // scope is being torn down.
    TestRuntime runtime;
    StaticsScope statics;

    // A destination function that records what it is called with.
    DynValue recorder(dyn::List& received) {
        // The list is captured by reference, so nothing may be traced through this function once
        // the test's local list has gone.
        return DynValue(makeFunction([&received](DynValue value) { received.push_back(value); }));
    }
};

// A text field whose text is ten units tall per line.
class FakeTextField : public FrameworkObject {
public:
    explicit FakeTextField(double height) : height_(height) {}
    std::string_view kindName() const override { return "TextField"; }
    DynValue getProperty(std::string_view name) const override {
        if (name == "text") {
            return text_;
        }
        if (name == "height") {
            return height_;
        }
        if (name == "textHeight") {
            // Lines are counted by their '\r' separators, so "\ra" has two lines and is 20 tall,
            // while an empty field is 0 tall rather than 10.
            return text_.empty() ? 0.0 : 10.0 * (1 + std::count(text_.begin(), text_.end(), '\r'));
        }
        return FrameworkObject::getProperty(name);
    }
    // Only the text is stored here. A write to "height" goes to the base class and leaves height_
    // alone, so the height read back stays the one given at construction.
    void setProperty(std::string_view name, const DynValue& value) override {
        if (name == "text") {
            text_ = value.text();
        } else {
            FrameworkObject::setProperty(name, value);
        }
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    double height_;
};

TEST_F(LuMiscTest, TraceWithoutArgumentsWritesThreeDots) {
    LuMisc::t();
    EXPECT_EQ(runtime.logLines(), Lines{"..."});
}

TEST_F(LuMiscTest, TraceWritesTheTextFormOfTheValue) {
    LuMisc::t(DynValue::list({1, "b", 2.5}));
    LuMisc::t(DynValue::bag());
    // The true is the value to be traced; the trigger is the second parameter.
    LuMisc::t(true);
    EXPECT_EQ(runtime.logLines(), (Lines{"1,b,2.5", "[object Object]", "true"}));
}

// Two independent switches: the trigger argument stops a single call, the static stops calls that
// would otherwise be traced.
TEST_F(LuMiscTest, TraceIsSkippedWhenNotTriggeredOrSilenced) {
    LuMisc::t("off", false);
    LuCore::triggerTraceSilence = true;
    LuMisc::t("silenced");
    EXPECT_TRUE(runtime.logLines().empty());
}

TEST_F(LuMiscTest, ListDestinationTracesToEachElementInOrder) {
    dyn::List received;
    LuCore::valueTraceEffect = DynValue::list({recorder(received), ""});
    LuMisc::t("x");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].text(), "x");
    EXPECT_EQ(runtime.logLines(), Lines{"x"});
}

// The walk over the destinations has to notice that the list contains itself. The plain element
// writes one line and the inner reference adds none, where a naive recursion would not end.
TEST_F(LuMiscTest, ListDestinationHoldingItselfWritesOncePerElement) {
    DynValue destinations = DynValue::list({""});
    destinations.asList().push_back(destinations);
    LuMisc::t("once", true, destinations);
    EXPECT_EQ(runtime.logLines(), Lines{"once"});
    // Drops the list's reference to itself, which would otherwise keep it alive after the test.
    destinations.asList().clear();
}

// The destination argument holds for that one call. The next trace goes to the recorder again,
// which shows that the setting was not overwritten.
TEST_F(LuMiscTest, ForcedDestinationWinsOverTheSetting) {
    dyn::List received;
    LuCore::valueTraceEffect = recorder(received);
    LuMisc::t("forced", true, "log");
    LuMisc::t("set");
    EXPECT_EQ(runtime.logLines(), Lines{"forced"});
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].text(), "set");
}

// A number, a bag and an object of an unrelated kind swallow the value; there is no fallback to
// the log.
TEST_F(LuMiscTest, DestinationsOfOtherKindsWriteNothing) {
    for (const DynValue& destination : {DynValue(5), DynValue::bag({{"a", 1}}),
                                        DynValue(std::make_shared<PlainObject>("Sprite"))}) {
        LuCore::valueTraceEffect = destination;
        LuMisc::t("lost");
    }
    EXPECT_TRUE(runtime.logLines().empty());
}

TEST_F(LuMiscTest, ConsoleDestinationReceivesTheValueThroughItsTraceOperation) {
    auto console = std::make_shared<PlainObject>("ConsolePost");
    dyn::List received;
    console->setProperty("trace", recorder(received));
    LuMisc::t(42, true, console);
    ASSERT_EQ(received.size(), 1u);
    // The console gets the value itself, still a number, and not its text form.
    EXPECT_EQ(received[0].number(), 42);
    EXPECT_TRUE(runtime.logLines().empty());
}

// A height of 30 holds three lines of 10. Each trace appends '\r' and the text, so the first two
// leave an empty line on top and "\ra\rb" just fits. Adding c would make 40, so the empty line is
// dropped; adding d then drops a.
TEST_F(LuMiscTest, TextFieldDestinationKeepsTheNewestLinesThatFit) {
    auto field = std::make_shared<FakeTextField>(30);
    LuCore::valueTraceEffect = field;
    LuMisc::t("a");
    EXPECT_EQ(field->text(), "\ra");
    LuMisc::t("b");
    EXPECT_EQ(field->text(), "\ra\rb");
    LuMisc::t("c");
    EXPECT_EQ(field->text(), "a\rb\rc");
    LuMisc::t("d");
    EXPECT_EQ(field->text(), "b\rc\rd");
    // This text is a command that empties the field and is not written to it.
    LuMisc::t("*clean*");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(runtime.logLines().empty());
}

// "\ronly" is 20 tall and dropping its empty line still leaves 10, more than the 5 available.
// Trimming must stop at the last line, or the message would be lost.
TEST_F(LuMiscTest, TextFieldTooLowForOneLineKeepsTheLastLine) {
    auto field = std::make_shared<FakeTextField>(5);
    LuMisc::t("only", true, field);
    EXPECT_EQ(field->text(), "only");
}

TEST_F(LuMiscTest, ErrorReportIsWrittenInLongForm) {
    const std::string report = LuMisc::tError("LuEvent", "addGlobalEvent",
                                              "L'événement global touch n'a pas été définie.");
    const Lines expected{RULE, "Erreur dans la fonction addGlobalEvent() de LuEvent",
                         "L'événement global touch n'a pas été définie.", RULE};
    EXPECT_EQ(runtime.logLines(), expected);
    // The returned text holds the same four lines that were logged one by one, joined by '\r'.
    EXPECT_EQ(report, RULE +
                          "\rErreur dans la fonction addGlobalEvent() de LuEvent\r"
                          "L'événement global touch n'a pas été définie.\r" +
                          RULE);
}

// Only the outer list is spread over lines. The nested list is written in its text form, "1,2", on
// a single line.
TEST_F(LuMiscTest, ErrorReportWritesOneLinePerElementAndNestedListsOnOne) {
    LuMisc::tError("LuArray", "remove", DynValue::list({"a", DynValue::list({1, 2}), 3}));
    EXPECT_EQ(runtime.logLines(),
              (Lines{RULE, "Erreur dans la fonction remove() de LuArray", "a", "1,2", "3", RULE}));
}

// With triggerTraceExplain off, the rules and the heading are left out. The separators differ: a
// space in the log, '\r' in the returned text.
TEST_F(LuMiscTest, ShortErrorReportJoinsTheElementsOnOneLine) {
    LuCore::triggerTraceExplain = false;
    const std::string report = LuMisc::tError("LuArray", "remove", DynValue::list({"a", "b"}));
    EXPECT_EQ(runtime.logLines(), Lines{"a b"});
    EXPECT_EQ(report, "a\rb");
}

TEST_F(LuMiscTest, SilencedErrorReportAndNoteWriteNothingAndGiveEmptyText) {
    LuCore::triggerTraceSilence = true;
    EXPECT_EQ(LuMisc::tError("C", "f", "x"), "");
    EXPECT_EQ(LuMisc::tNote("C", "x"), "");
    // Asking for the rule as a return value is not a trace, so the silence switch does not affect
    // it.
    EXPECT_EQ(LuMisc::tr(true), RULE);
    EXPECT_TRUE(runtime.logLines().empty());
}

// The last argument turns off the display alone. Compare the silence switch above, which also
// empties the returned text.
TEST_F(LuMiscTest, UndisplayedErrorReportIsStillReturnedInFull) {
    EXPECT_EQ(LuMisc::tError("C", "f", "x", false),
              RULE + "\rErreur dans la fonction f() de C\rx\r" + RULE);
    EXPECT_TRUE(runtime.logLines().empty());
}

TEST_F(LuMiscTest, ErrorReportFollowsTheTraceDestination) {
    dyn::List received;
    LuCore::valueTraceEffect = recorder(received);
    LuMisc::tError("C", "f", "x");
    // Opening rule, heading, message and closing rule arrive as four separate calls of the
    // destination.
    EXPECT_EQ(received.size(), 4u);
    EXPECT_TRUE(runtime.logLines().empty());
}

TEST_F(LuMiscTest, RuleIsTracedOrReturned) {
    EXPECT_EQ(LuMisc::tr(), "");
    EXPECT_EQ(LuMisc::tr(true), RULE);
    // A single line, because tr() writes the rule and returns an empty text while tr(true) returns
    // the rule without writing it.
    EXPECT_EQ(runtime.logLines(), Lines{RULE});
}

TEST_F(LuMiscTest, ListTraceWritesEachElementAndCountsOtherValuesAsOne) {
    EXPECT_EQ(LuMisc::tList(DynValue::list({"a", 2})), "");
    LuMisc::tList("alone");
    EXPECT_EQ(runtime.logLines(), (Lines{"a", "2", "alone"}));
}

TEST_F(LuMiscTest, NoteJoinsClassAndText) {
    EXPECT_EQ(LuMisc::tNote("LuAudio", 3), "LuAudio : 3");
    EXPECT_EQ(runtime.logLines(), Lines{"LuAudio : 3"});
}

// Tracing comes before counting: 5 is written and 6 kept for the call without an argument. An
// explicit 0 restarts the count and is not mistaken for a missing argument.
TEST_F(LuMiscTest, CounterTracesThenCountsOn) {
    LuMisc::tn(5);
    LuMisc::tn();
    LuMisc::tn(0);
    EXPECT_EQ(runtime.logLines(), (Lines{"5", "6", "0"}));
}

// The draw is multiplied by 10000 without rounding: 0.25 gives 2500 and 0.99995 gives 9999.5.
TEST_F(LuMiscTest, RandomTraceDrawsFromZeroToTenThousand) {
    runtime.setRandomValues({0.25, 0.99995});
    LuMisc::td();
    LuMisc::td();
    EXPECT_EQ(runtime.logLines(), (Lines{"2500", "9999.5"}));
}

// The list under b is walked one level down: its 7 is a leaf, with a tab before the key and two
// before the value. The empty list at index 1 gets dashes and a heading but no lines below it.
TEST_F(LuMiscTest, KeyTreeIndentsLeavesWithTabsAndNestedValuesWithDashes) {
    LuMisc::tKeys(DynValue::bag({{"b", DynValue::list({7, DynValue::list()})}}));
    EXPECT_EQ(runtime.logLines(),
              (Lines{"b ( Array ) : ", "\t0 ( Number ) : ", "\t\t7", "----1 ( Array ) : "}));
}

TEST_F(LuMiscTest, KeyTreeWritesAbsentKindsAsNullAndStopsAtTheDepthLimit) {
    LuMisc::tKeys(DynValue::bag({{"n", DynValue::null()}}));
    // With a limit of 0 the bag under a is not entered. It is written like a leaf, in its text
    // form.
    LuMisc::tKeys(DynValue::bag({{"a", DynValue::bag({{"b", 1}})}}), 0);
    EXPECT_EQ(runtime.logLines(),
              (Lines{"n ( null ) : ", "\tnull", "a ( Object ) : ", "\t[object Object]"}));
}

TEST_F(LuMiscTest, KeyTreeOfABagHoldingItselfEndsAtTheDepthLimit) {
    DynValue loop = DynValue::bag();
    loop.asBag().set("self", loop);
    LuMisc::tKeys(loop, 3);
    // Levels 0 to 3 write one heading each, and the bag met at the limit adds its text form as a
    // fifth line.
    EXPECT_EQ(runtime.logLines().size(), 5u);
    loop.asBag().clear(); // break the cycle so the bag is freed
}

TEST_F(LuMiscTest, KeyTraceWritesEachEntry) {
    LuMisc::traceKey(DynValue::bag({{"k", DynValue::list({1, 2})}}));
    // A number has no entries, so nothing is written for it.
    LuMisc::traceKey(5);
    EXPECT_EQ(runtime.logLines(), Lines{"k : 1,2"});
}

struct KindCase {
    DynValue value;
    std::string kind;
};

class TypeOfTest : public testing::TestWithParam<KindCase> {};

TEST_P(TypeOfTest, NamesTheKind) {
    EXPECT_EQ(LuMisc::typeOf(GetParam().value), GetParam().kind);
}

// Undefined and null share one result, and NaN still counts as a Number. An object answers with
// its own kind name, so "Object" is left to plain bags.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TypeOfTest,
    testing::Values(KindCase{DynValue(), ""}, KindCase{DynValue::null(), ""}, KindCase{3, "Number"},
                    KindCase{std::numeric_limits<double>::quiet_NaN(), "Number"},
                    KindCase{"", "String"}, KindCase{false, "Boolean"},
                    KindCase{DynValue::list(), "Array"}, KindCase{DynValue::bag(), "Object"},
                    KindCase{LuMisc::blank(), "Function"},
                    KindCase{DynValue(std::make_shared<PlainObject>("PlaLayer")), "PlaLayer"}));

TEST(LuMiscKindTest, IsTypeOfMatchesANameOrOneOfAList) {
    EXPECT_TRUE(LuMisc::isTypeOf(5, DynValue::list({"String", "Number"})));
    EXPECT_FALSE(LuMisc::isTypeOf(5, DynValue::list({"String", "Object"})));
    EXPECT_TRUE(LuMisc::isTypeOf(DynValue::bag(), "Object"));
    EXPECT_FALSE(LuMisc::isTypeOf(DynValue(std::make_shared<PlainObject>("Sprite")), "Object"));
    EXPECT_FALSE(LuMisc::isTypeOf(DynValue::null(), "Object"));
    EXPECT_FALSE(LuMisc::isTypeOf(DynValue::null(), ""));
    // An empty list of names offers nothing to match, even when the value is itself a list.
    EXPECT_FALSE(LuMisc::isTypeOf(DynValue::list(), DynValue::list()));
}

TEST(LuMiscValueTest, DefaultReplacesOnlyAbsentValues) {
    // Zero is falsy but present, so it is kept; a truthiness test in its place would wrongly
    // return 5.
    EXPECT_EQ(LuMisc::getDefault(0, 5).number(), 0);
    EXPECT_EQ(LuMisc::getDefault(DynValue::null(), 5).number(), 5);
    EXPECT_EQ(LuMisc::getDefault(DynValue(), "d").text(), "d");
    EXPECT_EQ(LuMisc::getDefault("", 5).text(), "");
}

struct AverageCase {
    std::vector<bool> values;
    bool expected;
};

class AverageBooleanTest : public testing::TestWithParam<AverageCase> {};

TEST_P(AverageBooleanTest, NeedsHalfRoundedUp) {
    dyn::List values;
    // Reading each entry as bool turns the proxy of vector<bool> into a real bool before a
    // DynValue is built from it.
    for (bool value : GetParam().values) {
        values.emplace_back(value);
    }
    EXPECT_EQ(LuMisc::getAverageBoolean(values), GetParam().expected);
}

// The number of true values needed is half the count, rounded up: one of one, one of two, two of
// three, two of four. An empty list needs none and therefore gives true.
INSTANTIATE_TEST_SUITE_P(Counts, AverageBooleanTest,
                         testing::Values(AverageCase{{}, true}, AverageCase{{false}, false},
                                         AverageCase{{true}, true},
                                         AverageCase{{true, false}, true},
                                         AverageCase{{false, false}, false},
                                         AverageCase{{true, false, false}, false},
                                         AverageCase{{true, true, false}, true},
                                         AverageCase{{true, false, false, false}, false},
                                         AverageCase{{true, true, false, false}, true}));

// Truthy values count as true: none of the three in the first list, two in the second, where two
// are needed.
TEST(LuMiscValueTest, AverageCountsTruthinessNotBooleans) {
    EXPECT_FALSE(LuMisc::getAverageBoolean({0, "", DynValue::null()}));
    EXPECT_TRUE(LuMisc::getAverageBoolean({1, "a", DynValue::null()}));
}

TEST(LuMiscValueTest, RandomBooleanComparesADrawOutOfAHundredWithTheRatio) {
    TestRuntime runtime;
    // One draw per call, in this order. The draw times 100 must be strictly below the ratio: 29.99
    // passes for 30 and 30 does not. A ratio of 0 fails even on the lowest draw, and the last two
    // draws place the default ratio at 50.
    runtime.setRandomValues({0.2999, 0.3, 0.0, 0.9999, 0.4999, 0.5});
    EXPECT_TRUE(LuMisc::getRandomBoolean(30));
    EXPECT_FALSE(LuMisc::getRandomBoolean(30));
    EXPECT_FALSE(LuMisc::getRandomBoolean(0));
    EXPECT_TRUE(LuMisc::getRandomBoolean(100));
    EXPECT_TRUE(LuMisc::getRandomBoolean());
    EXPECT_FALSE(LuMisc::getRandomBoolean());
}

TEST(LuMiscValueTest, BlankAcceptsAnyArgumentsAndDoesNothing) {
    const DynValue blank = LuMisc::blank();
    ASSERT_TRUE(blank.isFunction());
    EXPECT_TRUE(blank.functionRef()->call({}).isUndefined());
    EXPECT_TRUE(blank.functionRef()->call({1, "two", DynValue::bag()}).isUndefined());
}

TEST_F(LuMiscTest, TargetCheckCreatesAMissingParamBag) {
    // The entry exists but holds a number, so the check replaces a param that is not a bag, too.
    DynValue bag = DynValue::bag({{"param", 0}});
    EXPECT_TRUE(LuMisc::checkTargetOrError(bag, "C", "f"));
    EXPECT_TRUE(bag.get("param").isBag());

    DynValue kept = DynValue::bag({{"x", 1}});
    DynValue holder = DynValue::bag({{"param", kept}});
    EXPECT_TRUE(LuMisc::checkTargetOrError(holder, "C", "f"));
    // An existing bag must stay the same object, since a copy would cut it off from whoever
    // already holds it.
    EXPECT_TRUE(holder.get("param").identical(kept));

    auto element = std::make_shared<PlainObject>("PlaSpriteStr", true);
    dyn::BagRef param = element->param();
    EXPECT_TRUE(LuMisc::checkTargetOrError(element, "C", "f"));
    EXPECT_EQ(element->param(), param);
    EXPECT_TRUE(runtime.logLines().empty());
}

TEST_F(LuMiscTest, TargetCheckReportsATargetThatCannotHoldParam) {
    // This object is built without the second argument given to PlaSpriteStr above, and it is
    // refused for lack of a param bag.
    EXPECT_FALSE(LuMisc::checkTargetOrError(std::make_shared<PlainObject>("Shape"), "LuElement",
                                            "setColor"));
    EXPECT_EQ(runtime.logLines(),
              (Lines{RULE, "Erreur dans la fonction setColor() de LuElement",
                     "Cette fonction ne peut fonctionner qu'avec une target capable de",
                     "supporter des incrustations dynamiques d'objets.",
                     "Ce qui n'est pas compatible avec [object Shape]", RULE}));
    // Removes the first report, so the search below can match only the second one.
    runtime.clearLog();
    EXPECT_FALSE(LuMisc::checkTargetOrError(5, "C", "f"));
    EXPECT_TRUE(runtime.logContains("Ce qui n'est pas compatible avec 5"));
}

} // namespace
