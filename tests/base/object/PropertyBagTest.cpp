/*
 * Runs the same operations on property bags of many sizes, because a bag changes its way of
 * searching as it grows. Each test builds a bag with filled, whose keys and values both derive
 * from a running number, so the expected value of a key can be computed again later. Lookup,
 * replacement, indexing, removal, copying and clearing are each checked through has, get and size.
 * Two further tests cover repeated and closely similar keys.
 */
#include "base/object/DynValue.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

std::string keyOf(std::size_t number) {
    return "key" + std::to_string(number);
}

// The entry keyed "key7" holds 7. Keys from number count upward are absent, and the tests use
// keyOf(count) as a near miss.
PropertyBag filled(std::size_t count) {
    PropertyBag bag;
    for (std::size_t number = 0; number < count; ++number) {
        bag.set(keyOf(number), static_cast<double>(number));
    }
    return bag;
}

std::set<std::string> keysOf(const PropertyBag& bag) {
    std::set<std::string> keys;
    for (const auto& [key, value] : bag) {
        // Insertion fails on a key already seen, which catches an iteration that visits an entry
        // twice. The size of the set alone would hide that.
        EXPECT_TRUE(keys.insert(key).second) << "visited twice: " << key;
    }
    return keys;
}

// Sizes on both sides of the point where a bag stops being searched in turn.
class PropertyBagSizeTest : public testing::TestWithParam<std::size_t> {};

TEST_P(PropertyBagSizeTest, FindsEveryEntryAndNoOther) {
    const std::size_t count = GetParam();
    PropertyBag bag = filled(count);
    ASSERT_EQ(bag.size(), count);
    EXPECT_EQ(bag.empty(), count == 0);
    for (std::size_t number = 0; number < count; ++number) {
        ASSERT_TRUE(bag.has(keyOf(number))) << keyOf(number);
        EXPECT_EQ(bag.get(keyOf(number)).number(), static_cast<double>(number));
    }
    EXPECT_FALSE(bag.has(keyOf(count)));
    EXPECT_FALSE(bag.has(""));
    EXPECT_TRUE(bag.get(keyOf(count)).isUndefined());
    EXPECT_EQ(keysOf(bag).size(), count);
}

TEST_P(PropertyBagSizeTest, SettingAnExistingKeyReplacesItsValue) {
    const std::size_t count = GetParam();
    PropertyBag bag = filled(count);
    for (std::size_t number = 0; number < count; ++number) {
        bag.set(keyOf(number), "again");
    }
    // An unchanged size shows that the values were replaced in place rather than added as second
    // entries.
    EXPECT_EQ(bag.size(), count);
    for (std::size_t number = 0; number < count; ++number) {
        EXPECT_EQ(bag.get(keyOf(number)).text(), "again");
    }
}

TEST_P(PropertyBagSizeTest, IndexingAddsOnlyAbsentKeys) {
    const std::size_t count = GetParam();
    PropertyBag bag = filled(count);
    if (count > 0) {
        bag[keyOf(0)] = "changed";
        EXPECT_EQ(bag.get(keyOf(0)).text(), "changed");
        EXPECT_EQ(bag.size(), count);
    }
    // Indexing an absent key adds it with an undefined value, so merely reading through the
    // operator grows the bag by one. The empty string is a key like the others.
    EXPECT_TRUE(bag[""].isUndefined());
    EXPECT_EQ(bag.size(), count + 1);
    bag[""] = 7;
    EXPECT_EQ(bag.get("").number(), 7);
    EXPECT_EQ(bag.size(), count + 1);
}

TEST_P(PropertyBagSizeTest, RemovalLeavesTheOthersReachable) {
    const std::size_t count = GetParam();
    PropertyBag bag = filled(count);
    for (std::size_t number = 0; number < count; number += 2) {
        EXPECT_TRUE(bag.remove(keyOf(number)));
    }
    // This key is already gone, or was never there when count is 0; both report false.
    EXPECT_FALSE(bag.remove(keyOf(0)));
    EXPECT_FALSE(bag.remove(keyOf(count)));
    // Removing the even numbers leaves the odd ones: with 5 entries, 0, 2 and 4 go while 1 and 3
    // stay, and 5 / 2 is 2.
    EXPECT_EQ(bag.size(), count / 2);
    for (std::size_t number = 0; number < count; ++number) {
        const bool kept = number % 2 == 1;
        ASSERT_EQ(bag.has(keyOf(number)), kept) << keyOf(number);
        if (kept) {
            EXPECT_EQ(bag.get(keyOf(number)).number(), static_cast<double>(number));
        }
    }
    // Removed keys can come back, and are found again.
    for (std::size_t number = 0; number < count; number += 2) {
        bag.set(keyOf(number), -1);
    }
    EXPECT_EQ(bag.size(), count);
    for (std::size_t number = 0; number < count; number += 2) {
        EXPECT_EQ(bag.get(keyOf(number)).number(), -1);
    }
}

TEST_P(PropertyBagSizeTest, ACopyIsIndependentOfItsSource) {
    const std::size_t count = GetParam();
    const PropertyBag source = filled(count);
    PropertyBag copy = source;
    copy.set("added", true);
    if (count > 0) {
        copy.remove(keyOf(0));
        EXPECT_TRUE(source.has(keyOf(0)));
    }
    EXPECT_FALSE(source.has("added"));
    EXPECT_TRUE(copy.has("added"));
    EXPECT_EQ(source.size(), count);
    // Starts at 1 because key 0 was removed from the copy above.
    for (std::size_t number = 1; number < count; ++number) {
        EXPECT_TRUE(copy.has(keyOf(number)));
    }
}

TEST_P(PropertyBagSizeTest, AClearedBagStartsAgainFromNothing) {
    const std::size_t count = GetParam();
    PropertyBag bag = filled(count);
    bag.clear();
    EXPECT_TRUE(bag.empty());
    EXPECT_FALSE(bag.has(keyOf(0)));
    // Reserving room after a clear must neither count as entries nor bring old keys back, so the
    // size is 1 after one set.
    bag.reserve(3);
    bag.set("other", 1);
    EXPECT_EQ(bag.size(), 1u);
    EXPECT_EQ(bag.get("other").number(), 1);
    EXPECT_FALSE(bag.has(keyOf(0)));
}

// Size 0 matters as well: the loops do nothing there, and the checks on absent keys run against an
// empty bag.
INSTANTIATE_TEST_SUITE_P(Sizes, PropertyBagSizeTest,
                         testing::Values(0, 1, 5, 16, 17, 18, 40, 65, 300));

TEST(PropertyBagTest, ALaterEntryOfTheListWins) {
    const PropertyBag bag{{"a", 1}, {"b", 2}, {"a", 3}};
    EXPECT_EQ(bag.size(), 2u);
    EXPECT_EQ(bag.get("a").number(), 3);
    EXPECT_EQ(bag.get("b").number(), 2);
}

// Each key is stored as its own value, so a mix-up between two of them shows as the wrong text
// even if the size is right.
TEST(PropertyBagTest, KeysThatDifferOnlyInLengthOrCaseAreApart) {
    PropertyBag bag;
    for (const char* key : {"a", "aa", "A", "a ", "", "ab"}) {
        bag.set(key, key);
    }
    EXPECT_EQ(bag.size(), 6u);
    for (const char* key : {"a", "aa", "A", "a ", "", "ab"}) {
        EXPECT_EQ(bag.get(key).text(), key);
    }
}

} // namespace
