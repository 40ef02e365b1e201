/*
 * Boots the real application, drives it with simulated keys and taps, and steps it frame by frame
 * to check what holding a slot does to rolls, padlocks and the roll button. The tests act through
 * the fixture's runtime and read the outcome back from the scene's static accessors, so a screen
 * must be booted before any of them is used. Holds outlive a stop and a new boot, which the first
 * test relies on.
 */
#include "appRun_ZZZ/ZZZScene.h"
#include "integration/ApplicationFixture.h"
#include "plug/gpu/element/PlaButtonStr.h"
#include "root/gpu/PlaQuadStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/bilumoStr/Lu2StrImage.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>

namespace {

using Slot = ZZZCombination::Slot;
constexpr Slot WORD1 = ZZZCombination::WORD1;
constexpr Slot WORD2 = ZZZCombination::WORD2;
constexpr Slot MEDIA = ZZZCombination::MEDIA;

// Holding slots on the real application: keys, padlocks, the roll button and the storage.
class HoldingTest : public ApplicationFixture {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test touches a scene
        // that did not boot.
        ASSERT_GT(bootToScreen(), 0);
        // A first complete roll gives the slots real entries to hold; a fresh boot shows
        // placeholders.
        runtime.key("space");
        frames(120);
    }

    static const ZZZCombination& combination() { return ZZZScene::combination(); }
    // Both sprites are checked, so a padlock drawn open and closed at once counts as not closed.
    static bool closedPadlockShows(Slot slot) {
        const ZZZScene::Elements& e = ZZZScene::elements();
        return e.holdClosed[slot]->visible() && !e.holdOpen[slot]->visible();
    }
};

TEST_F(HoldingTest, AHeldWordStaysThroughFiveRollsAndIsStillHeldAfterARestart) {
    const std::string held = combination().entry(WORD1);
    runtime.key("shift+1");
    EXPECT_TRUE(combination().isHeld(WORD1));
    EXPECT_TRUE(closedPadlockShows(WORD1));
    EXPECT_FALSE(closedPadlockShows(WORD2));
    // Updated after each roll, so the comparison is with the previous roll and not with the first
    // word.
    std::string word2 = combination().entry(WORD2);
    for (int roll = 0; roll < 5; ++roll) {
        runtime.key("space");
        frames(120);
        EXPECT_EQ(combination().entry(WORD1), held);
        EXPECT_NE(combination().entry(WORD2), word2) << "roll " << roll;
        EXPECT_NE(combination().entry(WORD2), held) << "the words still differ";
        word2 = combination().entry(WORD2);
    }

    stop();
    // The same runtime boots again with no roll in between, so the held word must come back from
    // what was stored.
    ASSERT_GT(bootToScreen(), 0);
    EXPECT_TRUE(combination().isHeld(WORD1));
    EXPECT_FALSE(combination().isHeld(WORD2));
    EXPECT_TRUE(closedPadlockShows(WORD1));
    EXPECT_EQ(combination().entry(WORD1), held);
    runtime.key("shift+1");
    EXPECT_FALSE(combination().isHeld(WORD1)) << "the same key releases it";
    // The second restart shows that the release is stored as well as the hold.
    stop();
    ASSERT_GT(bootToScreen(), 0);
    EXPECT_FALSE(combination().isHeld(WORD1));
}

// A single roll of a held slot, by its key or its touch area, only shakes its padlock.
TEST_F(HoldingTest, ARollOfAHeldSlotAloneShakesItsPadlockAndChangesNothing) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    for (const auto& [slot, hold, roll] :
         {std::tuple{WORD1, "shift+1", "1"}, std::tuple{WORD2, "shift+2", "2"},
          std::tuple{MEDIA, "shift+3", "3"}}) {
        SCOPED_TRACE(roll);
        const std::string entry = combination().entry(slot);
        // Read before the roll key starts the shake, since the padlock must return to exactly this
        // position.
        const double restX = e.holds[slot]->x();
        runtime.key(hold);
        runtime.key(roll);
        EXPECT_FALSE(combination().isRolling(slot));
        EXPECT_TRUE(ZZZScene::isHoldShaking(slot));
        frames(2);
        EXPECT_NE(e.holds[slot]->x(), restX) << "the padlock moves";
        frames(60);
        EXPECT_FALSE(ZZZScene::isHoldShaking(slot));
        EXPECT_EQ(e.holds[slot]->x(), restX) << "and comes back to its place";
        EXPECT_EQ(combination().entry(slot), entry);
    }
    // The loop released nothing, so the first word is still held when its area is touched.
    tapOn(*e.word1Area);
    EXPECT_FALSE(combination().isRolling(WORD1));
    EXPECT_TRUE(ZZZScene::isHoldShaking(WORD1));
}

TEST_F(HoldingTest, APadlockTapHoldsAndAllThreeHeldDimTheRollButton) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    // A copy taken before the holds, to compare with the entries after the roll attempt.
    const ZZZCombination::Entries shown = combination().entries();
    EXPECT_EQ(e.buttonRoll->alpha(), 1);
    for (Slot slot : ZZZCombination::SLOTS) {
        tapOn(*e.holds[slot]);
        EXPECT_TRUE(combination().isHeld(slot));
    }
    EXPECT_LT(e.buttonRoll->alpha(), 1) << "the roll button shows that nothing will roll";
    runtime.key("space");
    frames(120);
    EXPECT_EQ(combination().entries(), shown);
    // One free slot is enough to light the button again.
    tapOn(*e.holds[MEDIA]);
    EXPECT_EQ(e.buttonRoll->alpha(), 1);
    // Both words are still held, so hiding the released media leaves nothing to roll.
    runtime.key("m");
    frames(30);
    EXPECT_LT(e.buttonRoll->alpha(), 1) << "a hidden media does not roll either";
}

} // namespace
