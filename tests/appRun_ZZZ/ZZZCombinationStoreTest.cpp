#include "appRun_ZZZ/ZZZCombinationStore.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Row = ZZZStoredCombination;

// What the changes write, one line each: the key, then the row or "out".
std::vector<std::string> linesOf(const std::vector<platform::Storage::Entry>& entries) {
    std::vector<std::string> lines;
    for (const platform::Storage::Entry& entry : entries) {
        EXPECT_EQ(entry.area, "favourites");
        lines.push_back(
            entry.key + " " +
            (entry.value.isUndefined() ? std::string("out") : entry.value.asList()[0].text()));
    }
    return lines;
}

// Only what changed is written: the rows that are new, and the keys gone taken out. A row
// written once is not written again, so a row another instance took out stays out.
TEST(ZZZCombinationStoreTest, OnlyTheNewRowsAreWrittenAndTheKeysGoneTakenOut) {
    const Row cat{"1-a", {"cat", "love", "film"}, true};
    const Row dog{"2-a", {"dog", "fear", "novel"}, true};
    const Row owl{"3-a", {"owl", "joy", "song"}, false};
    ZZZCombinationStore::Known known = {"1-a", "9-b"};
    EXPECT_EQ(linesOf(ZZZCombinationStore::changes("favourites", known, std::vector{cat, dog})),
              (std::vector<std::string>{"9-b out", "2-a dog"}));
    EXPECT_EQ(known, (ZZZCombinationStore::Known{"1-a", "2-a"}));
    EXPECT_EQ(linesOf(ZZZCombinationStore::changes("favourites", known, std::vector{dog, owl})),
              (std::vector<std::string>{"1-a out", "3-a owl"}));
    EXPECT_TRUE(
        linesOf(ZZZCombinationStore::changes("favourites", known, std::vector{dog, owl})).empty())
        << "nothing changed";
}

} // namespace
