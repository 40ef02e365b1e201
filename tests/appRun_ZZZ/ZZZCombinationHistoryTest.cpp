#include "appRun_ZZZ/ZZZCombinationHistory.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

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

TEST(ZZZCombinationHistoryTest, AnEarlierRunsCombinationsReplaceTheHeldOnesUpToTheLimit) {
    ZZZCombinationHistory history;
    history.remember(numbered(1000));
    std::vector<ZZZCombinationHistory::Combination> stored;
    for (std::size_t n = 1; n <= ZZZCombinationHistory::LIMIT + 3; ++n) {
        stored.push_back(numbered(n));
    }
    history.restore(stored);
    EXPECT_EQ(history.size(), ZZZCombinationHistory::LIMIT);
    EXPECT_EQ(history.combinations().front(), numbered(4)) << "the three oldest were dropped";
    EXPECT_EQ(history.takeNewest(), numbered(ZZZCombinationHistory::LIMIT + 3));
}

} // namespace
