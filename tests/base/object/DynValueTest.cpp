/*
 * Checks how a dynamic value converts to text, number and truth, how two values compare, and how
 * functions and framework objects built on such values behave. Two parameterized suites run tables
 * of cases through numberToText and textToNumber, and the later tests rely on the same rules when
 * lists, bags and scalars are converted. Lists and bags are held through shared handles, so
 * several tests change one through a handle and read the effect through another. The last tests
 * call operations by name, change listeners during a dispatch and look at the bag an object owns.
 */
#include "base/object/DynValue.h"

#include "base/object/FrameworkObject.h"
#include "base/object/NumberText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

struct NumberText {
    double value;
    const char* text;
};

// The test framework prints a failing parameter through this operator, found because it sits in
// the same namespace as the type. Without it the report would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const NumberText& c) {
    return out << c.text;
}

class NumberToTextTest : public testing::TestWithParam<NumberText> {};

TEST_P(NumberToTextTest, FollowsTheEcmaScriptLayout) {
    EXPECT_EQ(numberToText(GetParam().value), GetParam().text);
    // The free function and the value's own text form are held to one result, so a change to one
    // of them alone fails here.
    EXPECT_EQ(DynValue(GetParam().value).text(), GetParam().text);
}

// The layout changes at fixed magnitudes, and the cases sit on both sides: 1e20 is written out in
// full but 1e21 becomes "1e+21", and 1e-6 gives "0.000001" but 1e-7 gives "1e-7". Digits are the
// fewest that read back as the same double, which is why 0.1 + 0.2 needs seventeen of them.
// Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberToTextTest,
    testing::Values(NumberText{0.1 + 0.2, "0.30000000000000004"}, NumberText{1e21, "1e+21"},
                    NumberText{1e20, "100000000000000000000"},
                    NumberText{123456789012, "123456789012"}, NumberText{-0.0, "0"},
                    NumberText{1e-7, "1e-7"}, NumberText{1e-6, "0.000001"},
                    NumberText{1.5e-7, "1.5e-7"}, NumberText{-2.5, "-2.5"}, NumberText{100, "100"},
                    NumberText{0.5, "0.5"}, NumberText{NaN, "NaN"}, NumberText{INF, "Infinity"},
                    NumberText{-INF, "-Infinity"},
                    NumberText{1.7976931348623157e308, "1.7976931348623157e+308"},
                    NumberText{5e-324, "5e-324"}, NumberText{1e19, "10000000000000000000"},
                    NumberText{123.456, "123.456"}, NumberText{-1e-7, "-1e-7"},
                    NumberText{2.5e25, "2.5e+25"}));

// The text is an owned string because some cases are put together with operator+. A plain pointer
// would be left pointing into a destroyed temporary.
struct TextNumber {
    std::string text;
    double value;
};

std::ostream& operator<<(std::ostream& out, const TextNumber& c) {
    return out << '"' << c.text << '"';
}

class TextToNumberTest : public testing::TestWithParam<TextNumber> {};

TEST_P(TextToNumberTest, FollowsTheEcmaScriptRule) {
    const double expected = GetParam().value;
    const double actual = textToNumber(GetParam().text);
    // NaN is unequal to itself, so EXPECT_EQ would fail even on the right answer. The equality in
    // the other branch is exact, with no tolerance, but takes 0 and -0 as equal.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << "for \"" << GetParam().text << "\": " << actual;
    } else {
        EXPECT_EQ(actual, expected) << "for \"" << GetParam().text << "\"";
    }
}

// Blank text is 0, blanks around a number are skipped (the no-break space C2 A0 too), and what
// remains must be a number to its last character. The "7" is a literal of its own because the
// escape \xA0 would otherwise swallow it as a further hex digit. Rounding example:
// 0x20000000000001 is 2^53 + 1, halfway between two doubles, and goes to the even 2^53.
// 0x200000000000011 is 2^57 + 17, where doubles lie 32 apart; 17 is past the half, so it goes up
// to 2^57 + 32.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToNumberTest,
    testing::Values(TextNumber{"", 0}, TextNumber{"   ", 0}, TextNumber{" 12 ", 12},
                    TextNumber{"\t\n-3.5\r", -3.5}, TextNumber{"+4", 4}, TextNumber{".5", 0.5},
                    TextNumber{"5.", 5}, TextNumber{"1e3", 1000}, TextNumber{"1E-2", 0.01},
                    TextNumber{"0x1F", 31}, TextNumber{"0XfF", 255}, TextNumber{"-0x10", NaN},
                    TextNumber{"0x", NaN}, TextNumber{"Infinity", INF},
                    TextNumber{"-Infinity", -INF}, TextNumber{"+Infinity", INF},
                    TextNumber{"infinity", NaN}, TextNumber{"12px", NaN}, TextNumber{"1,5", NaN},
                    TextNumber{".", NaN}, TextNumber{"e5", NaN}, TextNumber{"1e", NaN},
                    TextNumber{"--1", NaN},
                    TextNumber{"\xC2\xA0"
                               "7"
                               "\xC2\xA0",
                               7},
                    TextNumber{"1e400", INF}, TextNumber{"1e-400", 0}, TextNumber{"007", 7},
                    TextNumber{"NaN", NaN}, TextNumber{"1 2", NaN}, TextNumber{"-12", -12},
                    TextNumber{"+", NaN}, TextNumber{"-", NaN},
                    // Integers of many digits round once, as their decimal does.
                    TextNumber{"123456789012345678", 123456789012345678.0},
                    TextNumber{"9007199254740993", 9007199254740992.0},
                    TextNumber{"9999999999999999999", 1e19},
                    // Out of range: the magnitude decides, not the spelling of the exponent.
                    TextNumber{"0." + std::string(323, '0') + "1", 0},
                    TextNumber{"1" + std::string(310, '0') + "e-1", INF},
                    TextNumber{"-1" + std::string(400, '0'), -INF},
                    TextNumber{"0." + std::string(323, '0') + "5", 5e-324},
                    // Beyond 53 bits a hexadecimal integer rounds once, ties to even.
                    TextNumber{"0x200000000000011", 144115188075855900.0},
                    TextNumber{"0x20000000000001", 9007199254740992.0},
                    TextNumber{"0x20000000000003", 9007199254740996.0},
                    TextNumber{"0x" + std::string(300, 'f'), INF}));

TEST(DynValueTest, DecimalsBelowTheSmallestDoubleKeepTheirSign) {
    const double negative = textToNumber("-0." + std::string(400, '0') + "1");
    EXPECT_EQ(negative, 0);
    // -0.0 == 0 holds, so the comparison above cannot see the sign; signbit can.
    EXPECT_TRUE(std::signbit(negative));
    EXPECT_FALSE(std::signbit(textToNumber("1e-400")));
}

TEST(DynValueTest, TruthinessFollowsTheFalsyList) {
    EXPECT_FALSE(DynValue().truthy());
    EXPECT_FALSE(DynValue::null().truthy());
    EXPECT_FALSE(DynValue(false).truthy());
    EXPECT_FALSE(DynValue(0).truthy());
    EXPECT_FALSE(DynValue(NaN).truthy());
    EXPECT_FALSE(DynValue("").truthy());
    // Text is falsy when it is empty, whatever number it spells: "0" converts to 0 and is still
    // truthy. Lists and bags are truthy even with nothing in them.
    EXPECT_TRUE(DynValue("0").truthy());
    EXPECT_TRUE(DynValue(-1).truthy());
    EXPECT_TRUE(DynValue::list().truthy());
    EXPECT_TRUE(DynValue::bag().truthy());
}

TEST(DynValueTest, TextFormOfEveryKind) {
    EXPECT_EQ(DynValue().text(), "undefined");
    EXPECT_EQ(DynValue::null().text(), "null");
    EXPECT_EQ(DynValue(true).text(), "true");
    EXPECT_EQ(DynValue("été").text(), "été");
    // A nested list adds its own joined text without brackets, so the result reads as if it were
    // flat. Null and undefined elements are spelled out, unlike in ECMAScript's Array join, which
    // leaves them empty.
    EXPECT_EQ(DynValue::list({1, "a", DynValue::list({2, 3}), DynValue::null()}).text(),
              "1,a,2,3,null");
    EXPECT_EQ(DynValue::list({1, DynValue::null(), 2}).text(), "1,null,2");
    EXPECT_EQ(DynValue::list({DynValue::null()}).text(), "null");
    EXPECT_EQ(DynValue::list({DynValue(), "x"}).text(), "undefined,x");
    EXPECT_EQ(DynValue::bag({{"a", 1}}).text(), "[object Object]");
    EXPECT_EQ(DynValue(std::make_shared<PlainObject>("PlaLayer")).text(), "[object PlaLayer]");
}

TEST(DynValueTest, ListHoldingItselfJoinsItsInnerSelfAsEmpty) {
    DynValue list = DynValue::list({1});
    // The pushed element is another handle to the same storage, so the list now contains itself
    // and a plain recursive join would never end. The inner occurrence yields empty text instead:
    // "1", a comma, then nothing. That text, "1,", is no number, hence the NaN below.
    list.asList().push_back(list);
    DynValue outer = DynValue::list({"a", list});
    EXPECT_EQ(list.text(), "1,");
    EXPECT_EQ(outer.text(), "a,1,");
    EXPECT_TRUE(std::isnan(list.toNumber()));
    list.asList().clear(); // releases the cycle
}

TEST(DynValueTest, LooseEqualityConvertsScalarsOnly) {
    EXPECT_TRUE(DynValue(1).looseEquals("1"));
    // Scalars of different kinds meet as numbers: " 2 " becomes 2, true becomes 1, and false and
    // "" both become 0.
    EXPECT_TRUE(DynValue(" 2 ").looseEquals(2));
    EXPECT_TRUE(DynValue(true).looseEquals(1));
    EXPECT_TRUE(DynValue(false).looseEquals(""));
    EXPECT_TRUE(DynValue::null().looseEquals(DynValue()));
    // Null converts to the number 0, yet it does not equal 0. Null and undefined equal each other
    // without going through a number.
    EXPECT_FALSE(DynValue::null().looseEquals(0));
    EXPECT_FALSE(DynValue().looseEquals(false));
    EXPECT_FALSE(DynValue(NaN).looseEquals(NaN));
    EXPECT_FALSE(DynValue("a").looseEquals("b"));
    // Lists compare by the storage they share, not by content, so a second list with the same
    // element is different.
    DynValue list = DynValue::list({1});
    EXPECT_TRUE(list.looseEquals(list));
    EXPECT_FALSE(list.looseEquals(DynValue::list({1})));
}

TEST(DynValueTest, IdentityDoesNotConvert) {
    EXPECT_FALSE(DynValue(1).identical("1"));
    EXPECT_TRUE(DynValue("x").identical("x"));
    // Looser comparison treats these two as equal; identity keeps them apart.
    EXPECT_FALSE(DynValue::null().identical(DynValue()));
    DynValue bag = DynValue::bag();
    DynValue sameBag = bag;
    EXPECT_TRUE(bag.identical(sameBag));
    sameBag.asBag().set("k", 1);
    EXPECT_EQ(bag.get("k").number(), 1); // shared, not copied
}

TEST(DynValueTest, ToNumberOfNonTexts) {
    EXPECT_EQ(DynValue(true).toNumber(), 1);
    EXPECT_EQ(DynValue::null().toNumber(), 0);
    EXPECT_TRUE(std::isnan(DynValue().toNumber()));
    // The results for lists follow their text form: an empty list gives "" and so 0, {"5"} gives
    // "5" and so 5, and {1, 2} gives "1,2", which is no number.
    EXPECT_EQ(DynValue::list().toNumber(), 0);
    EXPECT_EQ(DynValue::list({"5"}).toNumber(), 5);
    EXPECT_TRUE(std::isnan(DynValue::list({1, 2}).toNumber()));
    EXPECT_TRUE(std::isnan(DynValue::bag().toNumber()));
}

TEST(FunctionValueTest, CountsAreCheckedBeforeTheBodyRuns) {
    int runs = 0;
    // The trailing 1 is the number of arguments a call must supply; the declared count of 2 comes
    // from the lambda's parameters. An argument left out reaches the body as undefined, so
    // call({1}) gives 1 + 100 = 101.
    dyn::FunctionRef two = makeFunction(
        [&](DynValue a, DynValue b) {
            ++runs;
            return a.number() + (b.isUndefined() ? 100 : b.number());
        },
        1);
    EXPECT_EQ(two->declared, 2);
    EXPECT_EQ(two->required, 1);
    EXPECT_EQ(two->call({1, 2}).number(), 3);
    EXPECT_EQ(two->call({1}).number(), 101);
    EXPECT_THROW(two->call({}), Failure);
    EXPECT_THROW(two->call({1, 2, 3}), Failure);
    // Two calls fitted and two threw. A count still at 2 shows that the refused calls never
    // entered the body.
    EXPECT_EQ(runs, 2);
    dyn::FunctionRef any = makeVariadicFunction(
        [](const dyn::List& arguments) { return DynValue(static_cast<double>(arguments.size())); });
    EXPECT_EQ(any->call({1, 2, 3, 4}).number(), 4);
}

class Counter : public FrameworkObject {
public:
    std::string_view kindName() const override { return "Counter"; }
    dyn::FunctionRef operation(std::string_view name) override {
        // One table serves all counters, since it is static and holds no object; bind supplies the
        // object when a name is looked up. A name the table lacks goes on to the base class, which
        // is how a function stored as a dynamic property is found.
        static const PropertyTable<Counter> table = PropertyTable<Counter>().operation(
            "add", [](Counter& self, DynValue step) { self.total += step.number(); });
        dyn::FunctionRef found = table.bind(*this, name);
        return found ? found : FrameworkObject::operation(name);
    }
    double total = 0;
};

TEST(FrameworkObjectTest, OperationsByNameAreBoundToTheirObject) {
    auto counter = std::make_shared<Counter>();
    dyn::FunctionRef add = counter->operation("add");
    ASSERT_TRUE(add);
    // The receiver is filled in by the binding and is not counted, so one parameter is left.
    EXPECT_EQ(add->declared, 1);
    add->call({5});
    add->call({2});
    EXPECT_EQ(counter->total, 7);
    EXPECT_FALSE(counter->operation("missing"));
    counter->setProperty("dynamic", DynValue(makeFunction([] { return DynValue(9); })));
    ASSERT_TRUE(counter->operation("dynamic"));
}

TEST(FrameworkObjectTest, ListenerRemovedDuringDispatchIsNotCalledAfterwards) {
    auto object = std::make_shared<PlainObject>();
    std::vector<int> calls;
    // The first listener needs the id of the second, which does not exist yet when the first is
    // registered. It therefore captures this variable by reference and reads it at dispatch time.
    // Capturing the object by reference also keeps the listener from owning the object that holds
    // it.
    FrameworkObject::ListenerId second = 0;
    object->addListener("ping", [&](const DynValue&) {
        calls.push_back(1);
        object->removeListener("ping", second);
        object->addListener("ping", [&](const DynValue&) { calls.push_back(3); });
    });
    second = object->addListener("ping", [&](const DynValue&) { calls.push_back(2); });
    object->dispatch("ping", DynValue());
    EXPECT_EQ(calls, (std::vector<int>{1}));
    object->dispatch("ping", DynValue());
    // The second dispatch runs the first listener again, then the one added during the first
    // dispatch. The listener added during this second dispatch has to wait for a third, so 3
    // appears once.
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
    EXPECT_TRUE(object->hasListener("ping"));
    EXPECT_FALSE(object->hasListener("pong"));
}

TEST(FrameworkObjectTest, ParamBagIsCreatedOnceAndNeverReplaced) {
    auto withParam = std::make_shared<PlainObject>("PlaSpriteStr", true);
    dyn::BagRef param = withParam->param();
    ASSERT_TRUE(param);
    // Writing another bag under this name leaves the object's own bag in place, so a handle taken
    // earlier stays the current one.
    withParam->setProperty("param", DynValue::bag());
    EXPECT_EQ(withParam->param(), param);
    EXPECT_FALSE(std::make_shared<PlainObject>()->param());
}

} // namespace
