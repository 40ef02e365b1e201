#include "base/object/NameIndex.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// An index over `names` as a table keeps them: each at its position.
struct Indexed {
    explicit Indexed(std::vector<std::string> given) : names(std::move(given)) {
        for (const std::string& name : names) {
            index.add(name);
        }
    }
    std::ptrdiff_t find(std::string_view name) const {
        return index.find(NameIndex::keyOf(name), [&](std::size_t position) {
            return NameIndex::sameText(names[position], name);
        });
    }

    std::vector<std::string> names;
    NameIndex index;
};

TEST(NameIndexTest, FindsEveryNameAtItsPositionAndNoOther) {
    std::vector<std::string> names;
    for (int number = 0; number < 300; ++number) {
        names.push_back("name" + std::to_string(number));
    }
    const Indexed indexed(names);
    for (std::size_t position = 0; position < names.size(); ++position) {
        EXPECT_EQ(indexed.find(names[position]), static_cast<std::ptrdiff_t>(position));
    }
    for (const char* absent : {"", "name", "name300", "name12 ", "Name1", "nam1"}) {
        EXPECT_EQ(indexed.find(absent), -1) << absent;
    }
    EXPECT_EQ(Indexed({}).find("x"), -1);
}

// Names of one length that agree in their first, middle and last bytes share a key: only the
// whole text tells them apart, the longer ones a word at a time.
TEST(NameIndexTest, NamesThatShareAKeyAreToldApartByTheirWholeText) {
    const std::vector<std::string> names = {
        "aXbYc", "aZbWc", "", "prefix-word-one-end", "prefix-word-two-end", "prefix-wxrd-one-end"};
    ASSERT_EQ(NameIndex::keyOf(names[0]), NameIndex::keyOf(names[1]));
    ASSERT_EQ(NameIndex::keyOf(names[3]), NameIndex::keyOf(names[4]));
    ASSERT_EQ(NameIndex::keyOf(names[3]), NameIndex::keyOf(names[5]));
    const Indexed indexed(names);
    for (std::size_t position = 0; position < names.size(); ++position) {
        EXPECT_EQ(indexed.find(names[position]), static_cast<std::ptrdiff_t>(position))
            << names[position];
    }
    EXPECT_EQ(indexed.find("aQbQc"), -1);
}

// A table that names a member twice answers with the first, also once the index has grown
// past both (whatever the slots where the two landed).
TEST(NameIndexTest, OfTwoEntriesWithOneNameTheFirstIsFound) {
    constexpr int TWICE = 10;
    std::vector<std::string> names;
    for (int round = 0; round < 2; ++round) {
        for (int number = 0; number < TWICE; ++number) {
            names.push_back("twice" + std::to_string(number));
        }
    }
    for (int number = 0; number < 40; ++number) {
        names.push_back("once" + std::to_string(number));
    }
    const Indexed indexed(names);
    for (int number = 0; number < TWICE; ++number) {
        EXPECT_EQ(indexed.find("twice" + std::to_string(number)), number);
    }
}

} // namespace
