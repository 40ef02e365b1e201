/*
 * Checks the bounded history of combinations used for going back: remember() adds at the new end,
 * takeNewest() removes from that end, and the oldest rows drop out beyond LIMIT. The last test
 * also covers restore(), which replaces the held rows with stored ones and decides which key the
 * next remembered row gets.
 */
#include "appRun_ZZZ/ZZZCombinationHistory.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The number goes into each of the three entries, so two results are equal only for the same n and
// a check can name the exact row it expects.
ZZZCombinationHistory::Combination numbered(std::size_t n) {
    return {"word" + std::to_string(n), "other" + std::to_string(n), "media" + std::to_string(n)};
}

TEST(ZZZCombinationHistoryTest, GivesTheCombinationsBackNewestFirstAndThenNothing) {
    ZZZCombinationHistory history;
    history.remember(numbered(1));
    history.remember(numbered(2));
    history.remember(numbered(2)); // a roll that changed nothing adds no step
    EXPECT_EQ(history.size(), 2u);
    EXPECT_EQ(history.takeNewest(), numbered(2));
    EXPECT_EQ(history.takeNewest(), numbered(1));
    EXPECT_EQ(history.takeNewest(), std::nullopt);
}

TEST(ZZZCombinationHistoryTest, KeepsTheLastFiveHundredAndForgetsOlderOnes) {
    ZZZCombinationHistory history;
    // Remembers 1 to LIMIT + 5, so 1 to 5 drop out and the LIMIT takes below run from LIMIT + 5
    // down to 6.
    for (std::size_t n = 1; n <= ZZZCombinationHistory::LIMIT + 5; ++n) {
        history.remember(numbered(n));
    }
    EXPECT_EQ(history.size(), ZZZCombinationHistory::LIMIT);
    std::optional<ZZZCombinationHistory::Combination> last;
    for (std::size_t step = 0; step < ZZZCombinationHistory::LIMIT; ++step) {
        last = history.takeNewest();
    }
    EXPECT_EQ(last, numbered(6)) << "the five oldest were dropped";
    EXPECT_EQ(history.takeNewest(), std::nullopt);
}

// Rows come from the storage in any order (two instances' rows side by side); they are kept in
// the order of their keys, and the keys made after them follow them.
TEST(ZZZCombinationHistoryTest, AnEarlierRunsRowsReplaceTheHeldOnesInKeyOrderUpToTheLimit) {
    ZZZCombinationHistory history;
    // A row held before the restore: it must be gone afterwards, not merged with the stored ones.
    history.remember(numbered(1000));
    std::vector<ZZZCombinationHistory::Row> stored;
    for (std::size_t n = 1; n <= ZZZCombinationHistory::LIMIT + 3; ++n) {
        // The number decides the order of the keys before the token does, so the "odd" and "even"
        // rows interleave as 1, 2, 3 and so on.
        stored.push_back({ZZZStoredCombination::makeKey(n, n % 2 ? "odd" : "even"), numbered(n)});
    }
    // The fixed seed repeats the same disorder on each run.
    std::shuffle(stored.begin(), stored.end(), std::mt19937(5));
    history.restore(stored);
    EXPECT_EQ(history.size(), ZZZCombinationHistory::LIMIT);
    EXPECT_EQ(history.rows().front().entries, numbered(4)) << "the three oldest were dropped";
    EXPECT_EQ(history.rows().back().entries, numbered(ZZZCombinationHistory::LIMIT + 3));

    history.setKeyToken("mine");
    history.remember(numbered(2000), false);
    // The highest restored number is LIMIT + 3, so the next key takes LIMIT + 4 and the new token.
    EXPECT_EQ(history.rows().back().key,
              ZZZStoredCombination::makeKey(ZZZCombinationHistory::LIMIT + 4, "mine"));
    EXPECT_FALSE(history.rows().back().mediaShown);
    EXPECT_EQ(history.takeNewest(), numbered(2000));
    EXPECT_EQ(history.takeNewest(), numbered(ZZZCombinationHistory::LIMIT + 3));
}

} // namespace
