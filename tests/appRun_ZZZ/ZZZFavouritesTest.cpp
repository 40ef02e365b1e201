#include "appRun_ZZZ/ZZZFavourites.h"

#include <gtest/gtest.h>

namespace {

using Entries = ZZZStoredCombination::Entries;

const Entries CAT = {"cat", "love", "film"};
const Entries DOG = {"dog", "fear", "novel"};

TEST(ZZZFavouritesTest, AToggleMarksThenUnmarksAndTheMediaShownCounts) {
    ZZZFavourites favourites;
    favourites.restore({}, "me");
    EXPECT_TRUE(favourites.toggle(CAT, true));
    EXPECT_TRUE(favourites.contains(CAT, true));
    EXPECT_FALSE(favourites.contains(CAT, false)) << "the same entries without their media";
    EXPECT_TRUE(favourites.toggle(DOG, false));
    ASSERT_EQ(favourites.rows().size(), 2u);
    EXPECT_EQ(favourites.rows()[0].key, ZZZStoredCombination::makeKey(1, "me"));
    EXPECT_EQ(favourites.rows()[1].key, ZZZStoredCombination::makeKey(2, "me"));
    EXPECT_FALSE(favourites.toggle(CAT, true));
    EXPECT_FALSE(favourites.contains(CAT, true));
    ASSERT_EQ(favourites.rows().size(), 1u);
    EXPECT_EQ(favourites.rows()[0].entries, DOG);
}

// Rows come in any order and may hold a combination twice (two instances marked it): they are
// kept in key order, once each, and new keys follow the highest.
TEST(ZZZFavouritesTest, RestoredRowsAreOrderedKeptOnceAndFollowedByNewKeys) {
    ZZZFavourites favourites;
    favourites.restore({{ZZZStoredCombination::makeKey(7, "b"), DOG, true},
                        {ZZZStoredCombination::makeKey(3, "a"), CAT, true},
                        {ZZZStoredCombination::makeKey(9, "a"), CAT, true}},
                       "me");
    ASSERT_EQ(favourites.rows().size(), 2u);
    EXPECT_EQ(favourites.rows()[0].entries, CAT);
    EXPECT_EQ(favourites.rows()[1].entries, DOG);
    favourites.toggle({"owl", "joy", "song"}, true);
    EXPECT_EQ(favourites.rows().back().key, ZZZStoredCombination::makeKey(10, "me"));
}

// The same entries with and without their media are two favourites: unmarking one keeps the
// other, in the rows as in what is marked.
TEST(ZZZFavouritesTest, UnmarkingOneOfTwoFavouritesOfTheSameEntriesKeepsTheOther) {
    ZZZFavourites favourites;
    favourites.restore({}, "me");
    favourites.toggle(CAT, true);
    favourites.toggle(CAT, false);
    EXPECT_FALSE(favourites.toggle(CAT, true));
    ASSERT_EQ(favourites.rows().size(), 1u);
    EXPECT_EQ(favourites.rows()[0].entries, CAT);
    EXPECT_FALSE(favourites.rows()[0].mediaShown);
    EXPECT_TRUE(favourites.contains(CAT, false));
    EXPECT_FALSE(favourites.contains(CAT, true));
}

// Restored rows take the place of those held: a favourite unmarked since is no longer one.
TEST(ZZZFavouritesTest, RestoredRowsReplaceThoseHeld) {
    ZZZFavourites favourites;
    favourites.restore({{ZZZStoredCombination::makeKey(1, "a"), CAT, true}}, "me");
    favourites.restore({{ZZZStoredCombination::makeKey(2, "a"), DOG, true}}, "me");
    EXPECT_FALSE(favourites.contains(CAT, true));
    ASSERT_EQ(favourites.rows().size(), 1u);
    EXPECT_TRUE(favourites.toggle(CAT, true)) << "marked anew, not unmarked";
    EXPECT_EQ(favourites.rows().size(), 2u);
}

} // namespace
