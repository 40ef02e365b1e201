/*
 * Exercises the LuObject helpers on bags, lists and framework objects: filling defaults, merging,
 * cloning, searching, replacing, and writing query, XML and JSON text. Many helpers change the
 * value they are given, so tests keep a second handle on a nested container and check through it
 * whether it was shared, copied or altered. Bags that contain themselves come from the fixture,
 * which also breaks the loops afterwards, and the reports they cause are read from the runtime's
 * log. Where the order of a bag's entries could show in the output, the tests accept either order
 * or compare parsed values.
 */
#include "vexa/lumo/core/LuObject.h"

#include "support/StaticsScope.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuMisc.h"
#include "base/object/FrameworkObject.h"
#include "base/object/FunctionValue.h"

#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The dashed line that opens and closes an error report; the JSON cycle test compares whole log
// lines, so its length matters.
const std::string RULE(61, '-');
const std::string LOOP_LINE = "L'objet se contient lui-même : cette branche n'est pas parcourue.";

class LuObjectTest : public testing::Test {
protected:
    TestRuntime runtime;
    StaticsScope statics;

    // A bag holding itself under "self"; the cycle is broken when the test ends.
    DynValue selfHolding(PropertyBag entries = {}) {
        DynValue bag = DynValue::bag(std::move(entries));
        // Copying a DynValue copies a handle, so the entry, the returned value and the one kept in
        // loops all refer to the same bag.
        bag.asBag().set("self", bag);
        loops.push_back(bag);
        return bag;
    }
    void TearDown() override {
        // Without this the bags would keep themselves alive through their own entries.
        for (const DynValue& loop : loops) {
            loop.asBag().clear();
        }
    }

    // True when the log holds both the heading naming the operation and the line about the loop.
    // The name tells reports apart when one test triggers several.
    bool reported(const std::string& operation) {
        return runtime.logContains("Erreur dans la fonction " + operation + "() de LuObject") &&
               runtime.logContains(LOOP_LINE);
    }

    // Bags built by selfHolding, kept so that TearDown can empty them.
    std::vector<DynValue> loops;
};

// Collects the elements as texts in a set, so a comparison does not depend on the order in which
// keys are listed.
std::set<std::string> texts(const DynValue& list) {
    std::set<std::string> result;
    for (const DynValue& element : list.asList()) {
        result.insert(element.text());
    }
    return result;
}

TEST_F(LuObjectTest, DefaultsFillOnlyAbsentEntriesInPlace) {
    // With null in place of the options, a new bag holding the defaults is returned, so callers
    // have to use the result.
    const DynValue created = LuObject::defineByDefault(DynValue::null(), DynValue::bag({{"a", 1}}));
    EXPECT_EQ(created.get("a").number(), 1);

    // Null counts as absent and gets the default, while 0 and the empty text are real values and
    // stay.
    const DynValue options = DynValue::bag({{"a", 0}, {"b", DynValue::null()}, {"c", ""}});
    const DynValue result = LuObject::defineByDefault(
        options, DynValue::bag({{"a", 1}, {"b", 2}, {"c", "x"}, {"d", false}}));
    EXPECT_TRUE(result.identical(options));
    EXPECT_EQ(options.get("a").number(), 0);
    EXPECT_EQ(options.get("b").number(), 2);
    EXPECT_EQ(options.get("c").text(), "");
    EXPECT_FALSE(options.get("d").truthy());
    // A missing entry is not truthy either, so only has() proves that the default false was
    // written.
    EXPECT_TRUE(options.asBag().has("d"));
}

TEST_F(LuObjectTest, ForcedDefaultsWinAndValuesAreShared) {
    const DynValue shared = DynValue::list({1});
    const DynValue options = DynValue::bag({{"a", 0}, {"keep", 3}});
    // The last argument makes the defaults overwrite existing entries; "keep" survives because the
    // defaults do not name it.
    LuObject::defineByDefault(options, DynValue::bag({{"a", 1}, {"l", shared}}), true);
    EXPECT_EQ(options.get("a").number(), 1);
    EXPECT_EQ(options.get("keep").number(), 3);
    // The list is stored as the same list, not a copy, so a later change to it would show in the
    // options too.
    EXPECT_TRUE(options.get("l").identical(shared));
}

// The same rules apply to a framework object, whose properties are read and set by name: x stays 5
// until the defaults are forced.
TEST_F(LuObjectTest, DefaultsAreWrittenOntoAnObjectByName) {
    auto element = std::make_shared<PlainObject>("PlaSpriteStr");
    element->setProperty("x", 5);
    LuObject::defineByDefault(element, DynValue::bag({{"x", 1}, {"y", 2}}));
    EXPECT_EQ(element->getProperty("x").number(), 5);
    EXPECT_EQ(element->getProperty("y").number(), 2);
    LuObject::defineByDefault(element, DynValue::bag({{"x", 1}}), true);
    EXPECT_EQ(element->getProperty("x").number(), 1);
}

TEST_F(LuObjectTest, SetByKeyIsAShallowOverwritingMerge) {
    const DynValue nested = DynValue::bag({{"n", 1}});
    const DynValue target = DynValue::bag({{"a", 1}, {"b", DynValue::bag({{"old", 1}})}});
    LuObject::setByKey(target, DynValue::bag({{"a", 2}, {"b", nested}}));
    EXPECT_EQ(target.get("a").number(), 2);
    // The whole nested bag is put in place of the old one, so "old" is gone; the two are not
    // merged.
    EXPECT_TRUE(target.get("b").identical(nested));
    // An undefined source changes nothing.
    LuObject::setByKey(target, DynValue());
    EXPECT_EQ(target.asBag().size(), 2u);

    auto element = std::make_shared<PlainObject>("Sprite");
    LuObject::setByKey(element, DynValue::bag({{"alpha", 0.5}}));
    EXPECT_EQ(element->getProperty("alpha").number(), 0.5);
}

TEST_F(LuObjectTest, CloneCopiesNestedBagsAndSharesEverythingElse) {
    const DynValue list = DynValue::list({1});
    const DynValue inner = DynValue::bag({{"y", 1}});
    const DynValue source = DynValue::bag({{"x", inner}, {"l", list}, {"t", "text"}});
    const DynValue copy = LuObject::getClone(source);
    ASSERT_TRUE(copy.isBag());
    EXPECT_FALSE(copy.identical(source));
    EXPECT_FALSE(copy.get("x").identical(inner));
    EXPECT_EQ(copy.get("x").get("y").number(), 1);
    EXPECT_TRUE(copy.get("l").identical(list));
    EXPECT_EQ(copy.get("t").text(), "text");
    // Changing the source after cloning shows that the nested bag was really copied; the shared
    // list above would show such a change.
    inner.asBag().set("y", 2);
    EXPECT_EQ(copy.get("x").get("y").number(), 1);
}

// A nested bag with a truthy DontCloneMeAnymore entry is left out of the copy together with its
// key. The value matters, not just the presence of the key: z carries 0 and is kept.
TEST_F(LuObjectTest, CloneLeavesOutMarkedBagsAndRejectedKeysAtEveryDepth) {
    const DynValue marked =
        LuObject::getClone(DynValue::bag({{"x", DynValue::bag({{"DontCloneMeAnymore", true}})},
                                          {"z", DynValue::bag({{"DontCloneMeAnymore", 0}})}}));
    EXPECT_FALSE(marked.asBag().has("x"));
    EXPECT_TRUE(marked.get("z").isBag());

    const DynValue rejected =
        LuObject::getClone(DynValue::bag({{"y", 1}, {"a", DynValue::bag({{"y", 2}, {"b", 3}})}}),
                           DynValue::list({"y"}));
    // Rejected keys are dropped from nested bags as well as from the outermost one.
    EXPECT_FALSE(rejected.asBag().has("y"));
    EXPECT_FALSE(rejected.get("a").asBag().has("y"));
    EXPECT_EQ(rejected.get("a").get("b").number(), 3);
}

TEST_F(LuObjectTest, CloneOfAListIsShallowAndOtherValuesAreThemselves) {
    const DynValue bag = DynValue::bag();
    const DynValue list = DynValue::list({bag, 2});
    // Rejected keys apply to bags only, so "0" does not remove the first element of a list.
    const DynValue copy = LuObject::getClone(list, DynValue::list({"0"}));
    ASSERT_TRUE(copy.isList());
    EXPECT_FALSE(copy.identical(list));
    ASSERT_EQ(copy.asList().size(), 2u);
    // Only the list itself is new; a bag inside it is still the same bag, unlike a bag nested in a
    // bag.
    EXPECT_TRUE(copy.asList()[0].identical(bag));

    const DynValue object(std::make_shared<PlainObject>("Sprite"));
    for (const DynValue& value : {DynValue(4), DynValue("t"), object, DynValue::null()}) {
        EXPECT_TRUE(LuObject::getClone(value).identical(value));
    }
}

TEST_F(LuObjectTest, CloneOfABagHoldingItselfIsReportedAndEnds) {
    const DynValue loop = selfHolding({{"a", 1}});
    const DynValue copy = LuObject::getClone(loop);
    EXPECT_EQ(copy.get("a").number(), 1);
    // The entry that leads back to the bag is omitted, while the rest of the copy is kept.
    EXPECT_FALSE(copy.asBag().has("self"));
    EXPECT_TRUE(reported("getClone"));
}

TEST_F(LuObjectTest, KeysAndLengthSkipAbsentValues) {
    const DynValue bag = DynValue::bag({{"a", 1}, {"b", DynValue::null()}, {"c", DynValue()}});
    // A list reads as its elements joined by commas, so the plain text "a" proves there is exactly
    // one key.
    EXPECT_EQ(LuObject::getKeys(bag).text(), "a");
    EXPECT_EQ(LuObject::getKeys(bag, "values").text(), "1");
    EXPECT_EQ(LuObject::getLength(bag), 1u);
    const DynValue list = DynValue::list({"x", DynValue::null(), "z"});
    // The keys of a list are its positions, and skipping the null leaves a gap: 0 and 2, not 0 and
    // 1.
    EXPECT_EQ(texts(LuObject::getKeys(list)), (std::set<std::string>{"0", "2"}));
    EXPECT_EQ(LuObject::getLength(list), 2u);
    EXPECT_TRUE(LuObject::getKeys(DynValue()).asList().empty());
    EXPECT_EQ(LuObject::getLength(DynValue()), 0u);
}

TEST_F(LuObjectTest, RandomEntryIsDrawnAmongThePresentValues) {
    const DynValue bag = DynValue::bag({{"a", 1}, {"b", 2}, {"n", DynValue::null()}});
    // With two present values, 0.1 picks one and 0.9 the other. The sum 1 + 2 is checked because
    // the order of the entries is left open.
    runtime.setRandomValues({0.1, 0.9});
    const DynValue first = LuObject::getRandom(bag);
    const DynValue second = LuObject::getRandom(bag);
    EXPECT_EQ(first.number() + second.number(), 3);

    // If the absent entry took part in the draw, 0.7 could land on it; with one candidate the draw
    // gives "x" whatever the value.
    runtime.setRandomValues({0.7});
    EXPECT_EQ(LuObject::getRandom(DynValue::bag({{"only", "x"}, {"gone", DynValue()}})).text(),
              "x");
    EXPECT_TRUE(LuObject::getRandom(DynValue::bag()).isUndefined());
}

TEST_F(LuObjectTest, QueryEscapesTextsAndJoinsEntries) {
    const std::string query = LuObject::changeToGet(DynValue::bag({{"a", "b c"}, {"n", 2}}));
    // Entry order is not fixed, so both joins are accepted.
    EXPECT_TRUE(query == "a=b__SPACE__c&n=2" || query == "n=2&a=b__SPACE__c") << query;
    // Each escaped character has its own pair of double underscores, so two neighbours put four
    // underscores in a row.
    EXPECT_EQ(LuObject::changeToGet(DynValue::bag({{"t", "é!"}})), "t=__e1____EXCLA__");
    EXPECT_EQ(LuObject::changeToGet(DynValue::bag()), "");
}

TEST_F(LuObjectTest, QueryOptionsAreFilledInPlaceAndCanTurnEscapingOff) {
    const DynValue param = DynValue::bag({{"conversion", false}, {"equal", ":"}});
    EXPECT_EQ(LuObject::changeToGet(DynValue::bag({{"a", "b c"}}), param), "a:b c");
    // The separators that were not given are written into the caller's bag, while the explicit
    // false is kept.
    EXPECT_EQ(param.get("and").text(), "&");
    EXPECT_FALSE(param.get("conversion").truthy());

    // A null conversion counts as not given, so it takes the default and escaping is on again,
    // unlike with false.
    const DynValue nullConversion = DynValue::bag({{"conversion", DynValue::null()}, {"and", ";"}});
    const std::string query =
        LuObject::changeToGet(DynValue::bag({{"a", "x y"}, {"b", true}}), nullConversion);
    EXPECT_TRUE(query == "a=x__SPACE__y;b=true" || query == "b=true;a=x__SPACE__y") << query;
}

TEST_F(LuObjectTest, ValuesCopiesTheDisplayPropertiesByDefault) {
    auto element = std::make_shared<PlainObject>("Sprite");
    element->setProperty("x", 10);
    element->setProperty("alpha", 0.5);
    element->setProperty("name", "n");
    const DynValue values = LuObject::getValues(element);
    EXPECT_EQ(values.asBag().size(), 9u);
    EXPECT_EQ(values.get("x").number(), 10);
    EXPECT_EQ(values.get("alpha").number(), 0.5);
    // A display property the element lacks is still given an entry, holding undefined, which is
    // why the size is 9 after only two of them were set.
    EXPECT_TRUE(values.get("scaleY").isUndefined());
    EXPECT_FALSE(values.asBag().has("name"));

    const DynValue chosen =
        LuObject::getValues(DynValue::bag({{"a", 1}, {"b", 2}}), DynValue::list({"b"}));
    EXPECT_EQ(chosen.asBag().size(), 1u);
    EXPECT_EQ(chosen.get("b").number(), 2);
}

TEST_F(LuObjectTest, PushStoresUnderTheFirstFreeNumberedKey) {
    // A numbered key counts as taken only if its value is truthy: key1 holds a bag, which is, but
    // key2 holds 0 and is therefore reused.
    const DynValue bag = DynValue::bag({{"key1", DynValue::bag()}, {"key2", 0}});
    LuObject::push(bag, "v");
    EXPECT_EQ(bag.get("key2").text(), "v");
    LuObject::push(bag, "");
    // An empty or false value is replaced by a new bag, which also makes the key count as taken
    // for the next push.
    EXPECT_TRUE(bag.get("key3").isBag());
    LuObject::push(bag, false);
    EXPECT_TRUE(bag.get("key4").isBag());
    EXPECT_FALSE(bag.get("key4").identical(bag.get("key3")));

    const DynValue items = DynValue::bag();
    LuObject::push(items);
    EXPECT_TRUE(items.get("item1").isUndefined());
    // Without a value, null is stored under key1. Since null leaves the key free, the next push
    // writes 7 to the same key.
    EXPECT_TRUE(items.get("key1").isNull());
    LuObject::push(items, 7);
    EXPECT_EQ(items.get("key1").number(), 7);
    LuObject::push(items, 8, "item");
    EXPECT_EQ(items.get("item1").number(), 8);
}

TEST_F(LuObjectTest, ValueSearchGivesTheKeyOrTheInnermostKeyWhenRecursive) {
    const DynValue tree = DynValue::bag({{"a", DynValue::bag({{"b", 5}})}});
    EXPECT_FALSE(LuObject::hasValueProperty(tree, 5));
    EXPECT_TRUE(LuObject::hasValueProperty(tree, 5, true));
    // The recursive search returns the key next to the value itself, "b", not the path or the
    // outer key "a".
    EXPECT_EQ(LuObject::hasValuePropertyWithName(tree, 5, true), "b");
    EXPECT_EQ(LuObject::hasValuePropertyWithName(DynValue::bag({{"a", 5}}), 5), "a");
    // The comparison is loose: the empty text equals 0.
    EXPECT_EQ(LuObject::hasValuePropertyWithName(DynValue::bag({{"a", ""}}), 0), "a");
    // For a value that is not a container, a match is reported as the text "true", since there is
    // no key to give.
    EXPECT_EQ(LuObject::hasValuePropertyWithName(5, 5), "true");
    EXPECT_EQ(LuObject::hasValuePropertyWithName(tree, 6, true), "");
    const DynValue inList = DynValue::bag({{"l", DynValue::list({1, DynValue::bag({{"k", 9}})})}});
    EXPECT_EQ(LuObject::hasValuePropertyWithName(inList, 9, true), "k");
    // Inside a list the key is the position written as text; an empty result, as above, means
    // nothing was found.
    EXPECT_EQ(LuObject::hasValuePropertyWithName(inList, 1, true), "0");
}

TEST_F(LuObjectTest, RecursiveSearchInABagHoldingItselfIsReportedAndEnds) {
    // 2 is not in the bag, so the search has to follow every entry and meets the loop.
    const DynValue loop = selfHolding({{"a", 1}});
    EXPECT_FALSE(LuObject::hasValueProperty(loop, 2, true));
    EXPECT_TRUE(reported("hasValuePropertyWithName"));
}

TEST_F(LuObjectTest, ChangeAllByValueReplacesAtEveryDepth) {
    const DynValue list = DynValue::list({"old", 1});
    const DynValue tree =
        DynValue::bag({{"a", "old"}, {"b", DynValue::bag({{"c", "old"}, {"d", 2}})}, {"l", list}});
    LuObject::changeAllByValue(tree, "new", "old");
    EXPECT_EQ(tree.get("a").text(), "new");
    EXPECT_EQ(tree.get("b").get("c").text(), "new");
    EXPECT_EQ(tree.get("b").get("d").number(), 2);
    // The list was changed in place, which shows through the handle kept outside the tree.
    EXPECT_EQ(list.text(), "new,1");
}

TEST_F(LuObjectTest, ChangeAllByKeyReplacesWithoutWalkingTheReplacedValue) {
    const DynValue replaced = DynValue::bag({{"k", 1}});
    const DynValue tree =
        DynValue::bag({{"k", replaced}, {"b", DynValue::bag({{"k", 2}, {"x", 3}})}});
    LuObject::changeAllByKey(tree, 0, "k");
    EXPECT_EQ(tree.get("k").number(), 0);
    // The bag that was replaced keeps its own "k" at 1: a matching entry is overwritten without
    // descending into its old value.
    EXPECT_EQ(replaced.get("k").number(), 1);
    EXPECT_EQ(tree.get("b").get("k").number(), 0);
    EXPECT_EQ(tree.get("b").get("x").number(), 3);
}

TEST_F(LuObjectTest, ChangeAllOnABagHoldingItselfIsReportedAndEnds) {
    const DynValue loop = selfHolding({{"a", 1}});
    LuObject::changeAllByValue(loop, 2, 1);
    EXPECT_EQ(loop.get("a").number(), 2);
    EXPECT_TRUE(reported("changeAllByValue"));
    // No key matches, yet the walk still enters the entries and so reports the loop.
    LuObject::changeAllByKey(loop, 3, "missing");
    EXPECT_TRUE(reported("changeAllByKey"));
}

// List elements are joined with " , " inside one element, bags become nested elements, and text is
// written without escaping, so "<&>" appears as it is. Null entries produce no element at all.
TEST_F(LuObjectTest, XmlWritesEntriesUnescapedAndSkipsAbsentValues) {
    const std::string xml =
        LuObject::changeToXML(DynValue::bag({{"a", 1}, {"b", DynValue::list({1, 2})}}));
    EXPECT_TRUE(xml == "<XML><a>1</a><b>1 , 2</b></XML>" ||
                xml == "<XML><b>1 , 2</b><a>1</a></XML>")
        << xml;
    EXPECT_EQ(
        LuObject::changeToXML(
            DynValue::bag({{"n", DynValue::bag({{"c", "<&>"}})}, {"z", DynValue::null()}}), "root"),
        "<root><n><c><&></c></n></root>");
    EXPECT_EQ(LuObject::changeToXML(DynValue::bag()), "<XML></XML>");
}

TEST_F(LuObjectTest, XmlOfABagHoldingItselfIsReportedAndEnds) {
    // The looping entry is left out, so only the empty root remains.
    EXPECT_EQ(LuObject::changeToXML(selfHolding()), "<XML></XML>");
    EXPECT_TRUE(reported("changeToXML"));
}

// One value with the JSON text expected for it. The name becomes part of the test's name, so it
// may hold only letters, digits and underscores and must be unique in the table.
struct JsonCase {
    const char* name;
    DynValue value;
    const char* json;
};

class JsonTest : public testing::TestWithParam<JsonCase> {};

TEST_P(JsonTest, WritesTheStandardText) {
    EXPECT_EQ(LuObject::changeToJSON(GetParam().value), GetParam().json);
}

// These values are built before any test body runs. NaN and infinity have no JSON form and become
// null; numbers use the shortest digits that read back to the same double. Undefined and blank()
// become null in a list, where positions must be kept, but their entries are left out of a bag,
// while a real null stays.
INSTANTIATE_TEST_SUITE_P(
    Values, JsonTest,
    testing::Values(
        JsonCase{"null", DynValue::null(), "null"}, JsonCase{"boolean", true, "true"},
        JsonCase{"whole", 100, "100"}, JsonCase{"fraction", -2.5, "-2.5"},
        JsonCase{"large", 1e21, "1e+21"}, JsonCase{"small", 1.5e-7, "1.5e-7"},
        JsonCase{"sum", 0.1 + 0.2, "0.30000000000000004"},
        JsonCase{"nan", std::numeric_limits<double>::quiet_NaN(), "null"},
        JsonCase{"infinity", std::numeric_limits<double>::infinity(), "null"},
        JsonCase{"text", "a\"b\\\n\x01é", "\"a\\\"b\\\\\\n\\u0001é\""},
        JsonCase{"list", DynValue::list({1, "x", DynValue::null(), DynValue(), LuMisc::blank()}),
                 "[1,\"x\",null,null,null]"},
        JsonCase{"emptyList", DynValue::list(), "[]"}, JsonCase{"emptyBag", DynValue::bag(), "{}"},
        JsonCase{
            "bagWithoutUndefined",
            DynValue::bag({{"u", DynValue()}, {"f", LuMisc::blank()}, {"n", DynValue::null()}}),
            "{\"n\":null}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LuObjectTest, JsonOfNestedValuesReadsBack) {
    auto element = std::make_shared<PlainObject>("Sprite");
    element->setProperty("x", 3);
    const DynValue value = DynValue::bag(
        {{"a", DynValue::list({1, DynValue::bag({{"b", "c"}})})}, {"d", false}, {"e", element}});
    // The text is parsed before comparing, so the order of keys does not matter. The element is
    // written as an object holding only the property that was set.
    const nlohmann::json parsed = nlohmann::json::parse(LuObject::changeToJSON(value));
    EXPECT_EQ(parsed, nlohmann::json::parse(R"({"a":[1,{"b":"c"}],"d":false,"e":{"x":3}})"));
}

TEST_F(LuObjectTest, JsonOfInvalidUtf8IsStillWritten) {
    // The byte 0xff cannot occur in UTF-8, yet the result must still be a JSON string that parses.
    const std::string json = LuObject::changeToJSON(std::string("a\xff"));
    EXPECT_NO_THROW(nlohmann::json::parse(json));
    EXPECT_EQ(json.front(), '"');
}

TEST_F(LuObjectTest, JsonOfAValueHoldingItselfIsReportedAndEmpty) {
    const DynValue list = DynValue::list();
    const DynValue bag = DynValue::bag({{"l", list}});
    list.asList().push_back(bag);
    // Here the loop runs through two containers, bag to list and back. Unlike the clone or the XML
    // text, nothing partial is returned: the whole result is empty.
    EXPECT_EQ(LuObject::changeToJSON(bag), "");
    EXPECT_EQ(runtime.logLines(),
              (Lines{RULE, "Erreur dans la fonction changeToJSON() de LuObject",
                     "Impossible de convertir l'objet [object Object] en chaîne JSON.", RULE}));
    // Emptying the list breaks the loop so that both containers can be released.
    list.asList().clear();
}

// Only a container met again inside itself is a cycle. The check must therefore follow the current
// path and not everything seen so far, or the second copy of the shared bag would be refused.
TEST_F(LuObjectTest, JsonOfTheSameBagTwiceIsNoCycle) {
    const DynValue shared = DynValue::bag({{"v", 1}});
    EXPECT_EQ(LuObject::changeToJSON(DynValue::list({shared, shared})), "[{\"v\":1},{\"v\":1}]");
    EXPECT_TRUE(runtime.logLines().empty());
}

} // namespace
