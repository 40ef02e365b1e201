/*
 * Checks the LuArray list helpers: random picks and shuffles, insertion and removal, membership,
 * counting, grouping, choice by a property and ordering. A list value is a handle to shared
 * elements, so a change made by a helper shows through the caller's own const value, and many
 * tests check whether the argument was changed or left alone. The random tests need the runtime
 * for its random source, which either runs on for statistics or is given exact draws; the others
 * work without a runtime.
 */
#include "vexa/lumo/core/LuArray.h"

#include "support/TestRuntime.h"
#include "base/object/FrameworkObject.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// Unequal even to itself, which makes it the special case of every comparison by identity.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The texts of a list's elements, to compare lists by content.
std::vector<std::string> texts(const DynValue& list) {
    std::vector<std::string> result;
    for (const DynValue& element : list.asList()) {
        // The text form drops the type: 1 and "1" look the same here, so tests that care about the
        // difference also use isText() or identical().
        result.push_back(element.text());
    }
    return result;
}

using Texts = std::vector<std::string>;

class LuArrayRandomTest : public testing::Test {
protected:
    TestRuntime runtime;
};

// The share of each index over many draws, with a seeded source.
std::vector<double> indexShares(std::size_t count, int draws) {
    std::vector<double> shares(count, 0);
    for (int i = 0; i < draws; ++i) {
        // The at() call throws on an index past the end, so the range is checked along with the
        // shares.
        shares.at(LuArray::getRandomIndex(count)) += 1.0 / draws;
    }
    return shares;
}

// The draw is stretched over count - 1 and rounded, so each end index catches half the width of an
// inner one. With five elements x runs from 0 to 4: index 0 takes x below 0.5, which is 0.5 / 4 =
// 0.125, and index 1 takes 0.5 to 1.5, which is 0.25. With two elements there are just the two
// halves. The tolerance of 0.01 is about nine standard deviations at 200000 draws.
TEST_F(LuArrayRandomTest, TheFirstAndLastIndexComeUpHalfAsOften) {
    const std::vector<double> three = indexShares(3, 200000);
    EXPECT_NEAR(three[0], 0.25, 0.01);
    EXPECT_NEAR(three[1], 0.50, 0.01);
    EXPECT_NEAR(three[2], 0.25, 0.01);

    const std::vector<double> two = indexShares(2, 200000);
    EXPECT_NEAR(two[0], 0.5, 0.01);
    EXPECT_NEAR(two[1], 0.5, 0.01);

    const std::vector<double> five = indexShares(5, 200000);
    const double expected[] = {0.125, 0.25, 0.25, 0.25, 0.125};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(five[i], expected[i], 0.01) << "index " << i;
    }
}

TEST_F(LuArrayRandomTest, TheIndexIsTheRoundedUniformDraw) {
    struct Draw {
        double uniform;
        std::size_t index;
    };
    // Three elements: x = u * 2, rounded half up.
    const Draw draws[] = {{0.0, 0}, {0.2499, 0}, {0.25, 1}, {0.7499, 1}, {0.75, 2}, {0.9999, 2}};
    for (const Draw& draw : draws) {
        runtime.setRandomValues({draw.uniform});
        EXPECT_EQ(LuArray::getRandomIndex(3), draw.index) << "for " << draw.uniform;
    }
    // With one element the factor is 0, so even a draw near 1 gives index 0.
    runtime.setRandomValues({0.99});
    EXPECT_EQ(LuArray::getRandomIndex(1), 0u);
}

TEST_F(LuArrayRandomTest, PicksOfThreeFollowTheIndexRule) {
    const DynValue list = DynValue::list({"a", "b", "c"});
    std::map<std::string, int> counts;
    const int picks = 200000;
    for (int i = 0; i < picks; ++i) {
        ++counts[LuArray::getRandom(list).text()];
    }
    EXPECT_NEAR(counts["a"] / double(picks), 0.25, 0.01);
    EXPECT_NEAR(counts["b"] / double(picks), 0.50, 0.01);
    EXPECT_NEAR(counts["c"] / double(picks), 0.25, 0.01);
    // Without the remove option the picks leave the source list whole.
    EXPECT_EQ(list.asList().size(), 3u);
}

TEST_F(LuArrayRandomTest, ASinglePickIsOneDrawAndAnEmptyListGivesUndefined) {
    EXPECT_TRUE(LuArray::getRandom(DynValue::list()).isUndefined());
    EXPECT_TRUE(LuArray::getRandomDirect(DynValue::list()).isUndefined());
    // Read after the empty lists, so that the difference covers the single pick alone. One element
    // still costs one draw, which keeps the sequence of a seeded source the same whatever the list
    // size.
    const int before = runtime.randomSource().draws();
    EXPECT_EQ(LuArray::getRandom(DynValue::list({7})).text(), "7");
    EXPECT_EQ(runtime.randomSource().draws() - before, 1);
}

// The limit on draws is what ends the search when every element is rejected. The result is then
// null, whereas an empty list gives undefined.
TEST_F(LuArrayRandomTest, AllRejectedGivesNullAfterAThousandDraws) {
    const int before = runtime.randomSource().draws();
    const DynValue pick =
        LuArray::getRandom(DynValue::list({5}), DynValue::bag({{"reject", DynValue::list({5})}}));
    EXPECT_TRUE(pick.isNull());
    EXPECT_EQ(runtime.randomSource().draws() - before, 1000);
}

TEST_F(LuArrayRandomTest, RejectedElementsAreDrawnAgain) {
    for (int i = 0; i < 200; ++i) {
        const DynValue pick = LuArray::getRandom(DynValue::list({1, 2}),
                                                 DynValue::bag({{"reject", DynValue::list({1})}}));
        ASSERT_EQ(pick.text(), "2");
    }
    // The reject list compares by identity: the text "1" does not reject the number 1.
    runtime.setRandomValues({0.1});
    // The draw 0.1 * 1 rounds to index 0, the number 1. Were it rejected, the pick would go on to
    // another draw.
    EXPECT_EQ(LuArray::getRandom(DynValue::list({1, 2}),
                                 DynValue::bag({{"reject", DynValue::list({"1"})}}))
                  .text(),
              "1");
}

// Missing options are written into the caller's own bag with their defaults: number 1, remove
// false, reject an empty list. A caller that reuses the bag therefore finds them set.
TEST_F(LuArrayRandomTest, TheOptionBagIsFilledInPlace) {
    const DynValue param = DynValue::bag();
    LuArray::getRandom(DynValue::list({1}), param);
    EXPECT_EQ(param.get("number").text(), "1");
    // The type is checked first because an undefined value would be falsy as well.
    EXPECT_TRUE(param.get("remove").isBoolean());
    EXPECT_FALSE(param.get("remove").truthy());
    ASSERT_TRUE(param.get("reject").isList());
    EXPECT_TRUE(param.get("reject").asList().empty());
}

TEST_F(LuArrayRandomTest, SeveralPicksComeFromDistinctPositions) {
    const DynValue list = DynValue::list({"x", "y"});
    std::set<Texts> orders;
    for (int i = 0; i < 50; ++i) {
        // Three are asked for and two exist, so the result is a list of two, with no element
        // repeated and no filler.
        const DynValue picks = LuArray::getRandom(list, DynValue::bag({{"number", 3}}));
        ASSERT_TRUE(picks.isList());
        Texts picked = texts(picks);
        // The order is noted before the sort below, which serves to compare the contents alone.
        orders.insert(picked);
        std::sort(picked.begin(), picked.end());
        ASSERT_EQ(picked, (Texts{"x", "y"}));
    }
    // With both orders equally likely, 50 rounds miss one of them with a chance of about 2 in
    // 2^50.
    EXPECT_EQ(orders.size(), 2u) << "both orders come up";
    EXPECT_EQ(texts(list), (Texts{"x", "y"}));

    const DynValue removed =
        LuArray::getRandom(list, DynValue::bag({{"number", 3}, {"remove", true}}));
    EXPECT_EQ(removed.asList().size(), 2u);
    // With remove, the picks leave the caller's list, here until nothing is left.
    EXPECT_TRUE(list.asList().empty());
}

// The rejected 5 stays unpicked and the result is shorter than the number asked for; no null takes
// the third place.
TEST_F(LuArrayRandomTest, SeveralPicksStopWhenOnlyRejectedElementsRemain) {
    const DynValue picks = LuArray::getRandom(
        DynValue::list({5, 6, 7}), DynValue::bag({{"number", 3}, {"reject", DynValue::list({5})}}));
    Texts picked = texts(picks);
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (Texts{"6", "7"}));
}

// The draw 0.5 * 2 = 1 selects "b". A single pick returns the element itself rather than a list,
// also when it removes it.
TEST_F(LuArrayRandomTest, APickWithRemoveTakesTheElementOut) {
    const DynValue list = DynValue::list({"a", "b", "c"});
    runtime.setRandomValues({0.5}); // index 1
    EXPECT_EQ(LuArray::getRandom(list, DynValue::bag({{"remove", true}})).text(), "b");
    EXPECT_EQ(texts(list), (Texts{"a", "c"}));
}

TEST_F(LuArrayRandomTest, ChaosKeepsEveryElementAndFollowsTheIndexRule) {
    const DynValue list = DynValue::list({"a", "b", "c"});
    int middleFirst = 0;
    const int shuffles = 20000;
    for (int i = 0; i < shuffles; ++i) {
        const DynValue shuffled = LuArray::defineByChaos(list);
        Texts elements = texts(shuffled);
        // The first place is drawn by the index rule over three elements, so "b" leads in half of
        // the shuffles, not in the third that an even shuffle would give.
        middleFirst += elements.front() == "b";
        std::sort(elements.begin(), elements.end());
        ASSERT_EQ(elements, (Texts{"a", "b", "c"}));
    }
    EXPECT_NEAR(middleFirst / double(shuffles), 0.5, 0.02);
    EXPECT_EQ(texts(list), (Texts{"a", "b", "c"}));
}

struct PushAtCase {
    // Counted from the front when zero or more, and from the end when negative.
    int position;
    Texts expected;
};

// Lets the test framework name the case by its position when it fails.
std::ostream& operator<<(std::ostream& out, const PushAtCase& c) {
    return out << c.position;
}

class LuArrayPushAtTest : public testing::TestWithParam<PushAtCase> {};

TEST_P(LuArrayPushAtTest, InsertsInPlace) {
    const DynValue list = DynValue::list({1, 2, 3});
    LuArray::pushAt(list, 9, GetParam().position);
    EXPECT_EQ(texts(list), GetParam().expected);
}

// A negative position is added to the size: -1 gives 3 - 1 = 2, so 9 lands before the last
// element, and -3 gives 0. Results outside the list are brought to its nearest end, as -4 and -100
// go to the front and 10 goes to the back.
INSTANTIATE_TEST_SUITE_P(
    Cases, LuArrayPushAtTest,
    testing::Values(PushAtCase{0, {"9", "1", "2", "3"}}, PushAtCase{1, {"1", "9", "2", "3"}},
                    PushAtCase{3, {"1", "2", "3", "9"}}, PushAtCase{10, {"1", "2", "3", "9"}},
                    PushAtCase{-1, {"1", "2", "9", "3"}}, PushAtCase{-3, {"9", "1", "2", "3"}},
                    PushAtCase{-4, {"9", "1", "2", "3"}}, PushAtCase{-100, {"9", "1", "2", "3"}}));

TEST(LuArrayTest, RemoveTakesOutLooselyEqualElements) {
    const DynValue list = DynValue::list({1, DynValue::null(), "1", 2});
    // The number 1 and the text "1" both go, since equality here converts types; the returned
    // count is 2.
    EXPECT_EQ(LuArray::remove(list, 1), 2);
    EXPECT_EQ(texts(list), (Texts{"null", "2"}));

    const DynValue absent = DynValue::list({DynValue(), 0, DynValue::null(), "", false});
    // Without a value, undefined is the one looked for. It loosely equals null as well, but not 0,
    // the empty text or false.
    EXPECT_EQ(LuArray::remove(absent), 2);
    EXPECT_EQ(texts(absent), (Texts{"0", "", "false"}));

    const DynValue all = DynValue::list({1, "a", DynValue::bag()});
    // The word "all" empties the list although no element equals it.
    EXPECT_EQ(LuArray::remove(all, "all"), 3);
    EXPECT_TRUE(all.asList().empty());

    EXPECT_EQ(LuArray::remove(DynValue::list({1, 2}), 3), 0);
    // A value that is not a list is accepted and gives a count of 0.
    EXPECT_EQ(LuArray::remove(DynValue(5), 5), 0);
}

// Neither types nor contents are converted: "1" is not 1, and a bag matches itself but not another
// empty bag. NaN is not found even in a list that holds it.
TEST(LuArrayTest, MembershipIsByIdentity) {
    const DynValue bag = DynValue::bag();
    const DynValue list = DynValue::list({1, "two", bag, NaN});
    EXPECT_TRUE(LuArray::hasIndex(list, 1));
    EXPECT_FALSE(LuArray::hasIndex(list, "1"));
    EXPECT_TRUE(LuArray::hasIndex(list, "two"));
    EXPECT_TRUE(LuArray::hasIndex(list, bag));
    EXPECT_FALSE(LuArray::hasIndex(list, DynValue::bag()));
    EXPECT_FALSE(LuArray::hasIndex(list, NaN));
    EXPECT_FALSE(LuArray::hasIndex(DynValue(), 1));

    // The text goes in although the number 1 is already there, and the second try finds it and is
    // refused. The size thus grows from 4 to 5.
    EXPECT_TRUE(LuArray::pushUnity(list, "1"));
    EXPECT_FALSE(LuArray::pushUnity(list, "1"));
    EXPECT_EQ(list.asList().size(), 5u);

    std::vector<std::string> keys{"a"};
    EXPECT_FALSE(LuArray::pushUnityVector(keys, std::string("a")));
    EXPECT_TRUE(LuArray::pushUnityVector(keys, std::string("b")));
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
}

TEST(LuArrayTest, CountsLooselyEqualElements) {
    const DynValue list = DynValue::list({1, "1", true, DynValue::null(), DynValue(), 2});
    // The number, the text "1" and true all loosely equal 1.
    EXPECT_EQ(LuArray::getNumber(list, 1), 3);
    // The default value is undefined, which counts null too.
    EXPECT_EQ(LuArray::getNumber(list), 2);
    EXPECT_EQ(LuArray::getNumber(list, 5), 0);
}

TEST(LuArrayTest, CapsuleLastAndPushAll) {
    // Null and undefined are wrapped as one element; they do not become an empty list.
    EXPECT_EQ(LuArray::setCapsule(DynValue::null()).asList().size(), 1u);
    EXPECT_TRUE(LuArray::setCapsule(DynValue::null()).asList()[0].isNull());
    EXPECT_TRUE(LuArray::setCapsule(DynValue()).asList()[0].isUndefined());
    const DynValue one = DynValue::list({1});
    // A list comes back as the same list, not as a copy or a list within a list.
    EXPECT_TRUE(LuArray::setCapsule(one).identical(one));
    EXPECT_EQ(texts(LuArray::setCapsule("x")), (Texts{"x"}));

    EXPECT_EQ(LuArray::getLast(DynValue::list({1, 2, 3})).text(), "3");
    EXPECT_TRUE(LuArray::getLast(DynValue::list()).isUndefined());

    const DynValue reception = DynValue::list({1});
    LuArray::pushAll(DynValue::list({2, 3}), reception);
    EXPECT_EQ(texts(reception), (Texts{"1", "2", "3"}));
    // Source and target are one list, so the copying has to stop at the three elements it began
    // with; following the growing end would never finish.
    LuArray::pushAll(reception, reception);
    EXPECT_EQ(texts(reception), (Texts{"1", "2", "3", "1", "2", "3"}));
}

// Each element is replaced by the rank of its first appearance, compared by identity. In "x", "y",
// "x", "z" the second "x" repeats 1 and "z" opens 3. NaN matches nothing, so each one opens a new
// rank.
TEST(LuArrayTest, RhythmAndUnityFollowFirstAppearance) {
    EXPECT_EQ(LuArray::getRythm(DynValue::list({"a", "a", "b"})), "1-1-2");
    EXPECT_EQ(LuArray::getRythm(DynValue::list({"x", "y", "x", "z"})), "1-2-1-3");
    EXPECT_EQ(LuArray::getRythm(DynValue::list({1, "1", 1})), "1-2-1");
    EXPECT_EQ(LuArray::getRythm(DynValue::list({NaN, NaN})), "1-2");
    EXPECT_EQ(LuArray::getRythm(DynValue::list()), "");
    EXPECT_EQ(texts(LuArray::defineByUnity(DynValue::list({3, "3", 3, "a", "a"}))),
              (Texts{"3", "3", "a"}));
    // Both results read "3" as text, so the type shows that the text was kept beside the number.
    EXPECT_TRUE(LuArray::defineByUnity(DynValue::list({3, "3"})).asList()[1].isText());
}

TEST(LuArrayTest, MostFrequentGroupsByEscapedTextAndEarliestWinsATie) {
    // Both values occur twice, and 2 came first.
    EXPECT_EQ(LuArray::getMost(DynValue::list({2, 1, 2, 1})).text(), "2");
    EXPECT_EQ(LuArray::getMost(DynValue::list({1, 2, 2})).text(), "2");
    // 1 and "1" fall into one group; the group's first element is the result.
    const DynValue most = LuArray::getMost(DynValue::list({"a", "1", 1, "a", 1}));
    EXPECT_TRUE(most.isText());
    EXPECT_EQ(most.text(), "1");
    EXPECT_TRUE(LuArray::getMost(DynValue::list()).isNull());

    auto clip = [](const char* name) {
        auto object = std::make_shared<PlainObject>("PlaClip");
        object->setProperty("name", name);
        return DynValue(object);
    };
    // Two separate objects named "run" form one group of two, ahead of "jump". The result is the
    // first object itself, not a copy.
    const DynValue first = clip("run");
    EXPECT_TRUE(
        LuArray::getMost(DynValue::list({clip("jump"), first, clip("run")})).identical(first));
}

struct ByValueCase {
    std::string mode;
    // The reference for "near" and "far"; the other cases pass 0.
    double value;
    std::string chosen;
};

std::ostream& operator<<(std::ostream& out, const ByValueCase& c) {
    return out << c.mode << " " << c.value;
}

class LuArrayByValueTest : public testing::TestWithParam<ByValueCase> {};

TEST_P(LuArrayByValueTest, ChoosesByTheProperty) {
    auto element = [](const char* id, DynValue size) {
        return DynValue::bag({{"id", id}, {"size", size}});
    };
    // One size is a text, which no mode may choose, and 12 occurs twice so that a tie shows which
    // element wins.
    const DynValue list =
        DynValue::list({element("three", 3), element("twelve", 12), element("none", "x"),
                        element("fifteen", 15), element("otherTwelve", 12)});
    const ByValueCase& c = GetParam();
    EXPECT_EQ(LuArray::getByValue(list, "size", c.mode, c.value).get("id").text(), c.chosen);
}

// Distances decide "near" and "far". Near 10, 12 is 2 away and 15 is 5 away, and the earlier of
// the two twelves is taken. Far from 10, 3 is 7 away against 5 for 15. Far from 9, both 3 and 15
// are 6 away and the earlier wins. An unknown mode gives the first element.
INSTANTIATE_TEST_SUITE_P(
    Cases, LuArrayByValueTest,
    testing::Values(ByValueCase{"max", 0, "fifteen"}, ByValueCase{"min", 0, "three"},
                    ByValueCase{"near", 10, "twelve"}, ByValueCase{"near", 14, "fifteen"},
                    ByValueCase{"far", 10, "three"}, ByValueCase{"far", 9, "three"},
                    ByValueCase{"other", 0, "three"}));

TEST(LuArrayTest, ByValueEdgeCases) {
    // Nothing to choose from gives null, not undefined.
    EXPECT_TRUE(LuArray::getByValue(DynValue::list(), "size").isNull());
    // A first element without the property does not stand in the way of the others.
    const DynValue list = DynValue::list({DynValue::bag({{"id", "bare"}}),
                                          DynValue::bag({{"id", "two"}, {"size", 2}}),
                                          DynValue::bag({{"id", "five"}, {"size", 5}})});
    EXPECT_EQ(LuArray::getByValue(list, "size", "max").get("id").text(), "five");
    EXPECT_EQ(LuArray::getByValue(list, "size", "min").get("id").text(), "two");
}

struct OrderCase {
    const char* name;
    // Points to one of the one-argument wrappers below, so that a single test body serves all
    // three orders.
    DynValue (*order)(const DynValue&);
    DynValue list;
    Texts expected;
};

std::ostream& operator<<(std::ostream& out, const OrderCase& c) {
    return out << c.name;
}

class LuArrayOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(LuArrayOrderTest, OrdersACopy) {
    const OrderCase& c = GetParam();
    const std::size_t size = c.list.asList().size();
    const DynValue ordered = c.order(c.list);
    EXPECT_EQ(texts(ordered), c.expected);
    // A new list is required even when the order would not change, since callers may alter the
    // result.
    EXPECT_FALSE(ordered.identical(c.list));
    EXPECT_EQ(c.list.asList().size(), size);
}

DynValue byLength(const DynValue& list) {
    return LuArray::getOrderByLength(list);
}
DynValue byValue(const DynValue& list) {
    return LuArray::getOrderByValue(list);
}
DynValue byAlphabet(const DynValue& list) {
    return LuArray::getOrderByAlphabet(list);
}

// Order by value drops texts and is no plain descending sort: 2.7, 2.5 gives 2.5, 2.7, and numbers
// not above zero follow the positive ones in list order, as 0, -3, -1. Order by length drops the
// number 5, counts characters so that "éé" is 2 and comes after "abc", and keeps ties in list
// order. Alphabetical order ignores case, puts digits first and a prefix before longer words, and
// treats "é" as a letter after "e", so "eb" precedes "éa".
INSTANTIATE_TEST_SUITE_P(
    Cases, LuArrayOrderTest,
    testing::Values(
        OrderCase{"value", byValue, DynValue::list({3, "x", 10, 7}), {"10", "7", "3"}},
        OrderCase{"valueNone", byValue, DynValue::list({"x"}), {}},
        OrderCase{"valueEqual", byValue, DynValue::list({2, 5, 2, 5}), {"5", "5", "2", "2"}},
        OrderCase{
            "valueNonPositive", byValue, DynValue::list({0, -3, 4, -1}), {"4", "0", "-3", "-1"}},
        // Within one whole part, a later number above it wins.
        OrderCase{"valueFraction", byValue, DynValue::list({2.5, 2.7}), {"2.7", "2.5"}},
        OrderCase{"valueFractionLaterSmaller", byValue, DynValue::list({2.7, 2.5}), {"2.5", "2.7"}},
        OrderCase{"valueTrailingDropped", byValue, DynValue::list({1, "a", "b"}), {"1"}},
        OrderCase{"length",
                  byLength,
                  DynValue::list({"ab", 5, "abcd", "é", "xyz", "cd"}),
                  {"abcd", "xyz", "ab", "cd", "é"}},
        OrderCase{"lengthCountsCharacters", byLength, DynValue::list({"éé", "abc"}), {"abc", "éé"}},
        OrderCase{"alphabet",
                  byAlphabet,
                  DynValue::list({"pomme", "Abricot", "été", "eau", "10"}),
                  {"10", "Abricot", "eau", "été", "pomme"}},
        OrderCase{"alphabetAccents",
                  byAlphabet,
                  DynValue::list({"éa", "eb", "ea", "fa"}),
                  {"ea", "eb", "éa", "fa"}},
        OrderCase{
            "alphabetPrefix", byAlphabet, DynValue::list({"abc", "ab", "a"}), {"a", "ab", "abc"}}));

// A missing score and a null one both drop the element, so "b" and "d" go; the scores 9, 6 and 4
// then give c, e, a.
TEST(LuArrayTest, OrderByPropertyDropsElementsWithoutIt) {
    const DynValue list =
        DynValue::list({DynValue::bag({{"id", "a"}, {"score", 4}}), DynValue::bag({{"id", "b"}}),
                        DynValue::bag({{"id", "c"}, {"score", 9}}),
                        DynValue::bag({{"id", "d"}, {"score", DynValue::null()}}),
                        DynValue::bag({{"id", "e"}, {"score", 6}})});
    const DynValue ordered = LuArray::getOrderByValueInElement(list, "score");
    Texts ids;
    for (const DynValue& element : ordered.asList()) {
        ids.push_back(element.get("id").text());
    }
    EXPECT_EQ(ids, (Texts{"c", "e", "a"}));
}

} // namespace
