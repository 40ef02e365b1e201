#include "appRun_ZZZ/ZZZScene.h"
#include "base/object/TextCase.h"
#include "display/TextField.h"
#include "integration/ApplicationFixture.h"
#include "root/gpu/PlaSpriteStr.h"
#include "support/ErrorReports.h"
#include "vexa/bilumoStr/Lu2StrImage.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace {

using Combination = std::array<std::string, 3>;

// Going back through the combinations of the run, on the real application.
class GoingBackTest : public ApplicationFixture {
protected:
    void SetUp() override {
        ASSERT_GT(bootToScreen(), 0);
        // A first combination to start from: the screen shows placeholders until a roll.
        runtime.key("space");
        frames(120);
    }

    static Combination shown() {
        return {ZZZScene::combination().entry(ZZZCombination::WORD1),
                ZZZScene::combination().entry(ZZZCombination::WORD2),
                ZZZScene::combination().entry(ZZZCombination::MEDIA)};
    }
    Combination stored() {
        Combination entries;
        const char* keys[] = {"word1", "word2", "media"};
        for (std::size_t slot = 0; slot < entries.size(); ++slot) {
            entries[slot] = runtime.storage().deviceValue(keys[slot], keys[slot]).text();
        }
        return entries;
    }
};

TEST_F(GoingBackTest, BackspaceAndCtrlZBringBackThePreviousCombinationsAndStoreThem) {
    const Combination first = shown();
    runtime.key("1");
    frames(120);
    const Combination second = shown();
    runtime.key("space");
    frames(120);
    ASSERT_NE(shown(), second);
    ASSERT_NE(second, first);

    runtime.key("backspace");
    EXPECT_EQ(shown(), second);
    // Each changed slot slides in and stays locked until it is in place.
    EXPECT_TRUE(ZZZScene::combination().isRolling(ZZZCombination::WORD1) &&
                ZZZScene::combination().isRolling(ZZZCombination::WORD2));
    EXPECT_TRUE(rolling(ZZZCombination::WORD1) && rolling(ZZZCombination::WORD2));
    EXPECT_TRUE(rolling(ZZZCombination::MEDIA) || shown()[2] == second[2]);
    frames(30);
    EXPECT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::WORD1) ||
                 ZZZScene::combination().isRolling(ZZZCombination::WORD2) ||
                 ZZZScene::combination().isRolling(ZZZCombination::MEDIA));
    EXPECT_EQ(stored(), second);
    EXPECT_EQ(ZZZScene::elements().word1Text->x(), 0);
    EXPECT_EQ(ZZZScene::elements().word1Field->text(), second[0]);

    runtime.key("ctrl+z");
    frames(30);
    EXPECT_EQ(shown(), first);
    EXPECT_EQ(stored(), first);
    // Word 2 and the media were the same one step earlier: only word 1 moved.
    EXPECT_EQ(ZZZScene::elements().word2Field->text(), first[1]);

    // Nothing older than the first combination: going back again changes nothing.
    runtime.key("backspace");
    EXPECT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::WORD1) ||
                 ZZZScene::combination().isRolling(ZZZCombination::WORD2));
    EXPECT_EQ(shown(), first);
}

// As in a roll, frame by frame: the entries shown slide out first, and the ones brought back
// slide in after them; the media's down and in from above, the words' to the left and in from
// the right.
TEST_F(GoingBackTest, TheEntriesShownSlideOutBeforeTheOldOnesSlideIn) {
    const Combination first = shown();
    runtime.key("space");
    frames(120);
    const Combination second = shown();
    ASSERT_NE(second[0], first[0]);
    ASSERT_NE(second[2], first[2]);
    const ZZZScene::Elements& e = ZZZScene::elements();

    runtime.key("backspace");
    double wordBefore = 0, mediaBefore = 0;
    for (int frame = 1; frame <= 10; ++frame) {
        SCOPED_TRACE(frame);
        frames(1);
        EXPECT_EQ(e.word1Field->text(), second[0]) << "the word shown is leaving";
        EXPECT_EQ(e.word1Text->numChildren(), 1) << "the word alone, no strip";
        EXPECT_LT(e.word1Text->x(), wordBefore);
        EXPECT_GT(e.mediaText->y(), mediaBefore);
        wordBefore = e.word1Text->x();
        mediaBefore = e.mediaText->y();
    }
    EXPECT_EQ(wordBefore, -e.backWord->width());
    for (int frame = 11; frame <= 20; ++frame) {
        SCOPED_TRACE(frame);
        frames(1);
        EXPECT_EQ(e.word1Field->text(), first[0]) << "the word brought back is arriving";
        EXPECT_GE(e.word1Text->x(), 0);
        EXPECT_LE(e.mediaText->y(), 0);
        if (frame > 11) {
            EXPECT_LT(e.word1Text->x(), wordBefore);
            EXPECT_GT(e.mediaText->y(), mediaBefore);
        }
        wordBefore = e.word1Text->x();
        mediaBefore = e.mediaText->y();
    }
    EXPECT_EQ(e.word1Text->x(), 0);
    EXPECT_EQ(e.mediaText->y(), 0);
    EXPECT_EQ(e.mediaField->text(), TextCase::toUpper(first[2]));
    EXPECT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::WORD1));
    EXPECT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::MEDIA));
}

TEST_F(GoingBackTest, WaitsWhileASlotRolls) {
    const Combination first = shown();
    runtime.key("2");
    runtime.key("backspace");
    EXPECT_TRUE(ZZZScene::combination().isRolling(ZZZCombination::WORD2));
    frames(120);
    const Combination rolled = shown();
    ASSERT_NE(rolled, first);
    EXPECT_EQ(ZZZScene::combination().history().size(), 1u) << "the step is still there";
    runtime.key("backspace");
    frames(30);
    EXPECT_EQ(shown(), first);
}

TEST_F(GoingBackTest, AHiddenMediaIsBroughtBackWithoutBeingSeenToMove) {
    const Combination first = shown();
    runtime.key("3");
    frames(60);
    ASSERT_NE(shown()[2], first[2]);
    runtime.key("m");
    frames(20);
    runtime.key("backspace");
    EXPECT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::MEDIA));
    EXPECT_FALSE(rolling(ZZZCombination::MEDIA));
    EXPECT_EQ(shown(), first);
    EXPECT_EQ(stored(), first);
    // Shown again, the media slot holds the entry brought back.
    runtime.key("m");
    frames(20);
    EXPECT_EQ(TextCase::toUpper(ZZZScene::elements().mediaField->text()),
              TextCase::toUpper(first[2]));
}

// The combinations going back reaches are stored with the combination shown: the first key of
// the next run goes back into this one.
TEST_F(GoingBackTest, GoingBackReachesIntoTheRunBefore) {
    runtime.key("space");
    frames(120);
    const Combination second = shown();
    runtime.key("space");
    frames(120);
    const Combination third = shown();
    ASSERT_NE(third, second);

    stop();
    ASSERT_GT(bootToScreen(), 0);
    EXPECT_EQ(shown(), third);
    runtime.key("backspace");
    frames(30);
    EXPECT_EQ(shown(), second);
    EXPECT_EQ(stored(), second);

    // What was taken back is gone from the storage too.
    stop();
    ASSERT_GT(bootToScreen(), 0);
    EXPECT_EQ(ZZZScene::combination().history().size(), 1u);
}

// A damaged row is skipped with one report, and taken out at the next write; the others load.
TEST_F(GoingBackTest, ADamagedStoredRowIsSkippedAndTheOthersLoad) {
    runtime.key("space");
    frames(120);
    stop();
    TestStorage& storage = runtime.storage();
    const std::vector<std::string> rows = storage.deviceKeys()["history"];
    ASSERT_EQ(rows.size(), 1u);
    const DynValue whole = storage.deviceValue("history", rows[0]);
    storage.setDeviceValue("history", "0000000000000001-a", DynValue::list({"only", "two"}));
    storage.setDeviceValue("history", "0000000000000002-a", 7.0);
    storage.setDeviceText("history", "0000000000000003-a", "[\"not json");
    storage.setDeviceValue("history", "0000000000000004-a",
                           DynValue::list({"a", "b", "c", "not a flag"}));
    // A row kept before the media's flag: three entries.
    storage.setDeviceValue("history", "0000000000000000-a", DynValue::list({"old", "row", "film"}));
    ASSERT_GT(bootToScreen(), 0);
    EXPECT_EQ(ZZZScene::combination().history().size(), 2u);
    EXPECT_EQ(ZZZScene::combination().history().rows().front().entries,
              (Combination{"old", "row", "film"}));
    EXPECT_EQ(ZZZScene::combination().history().rows().back().entries[0], whole.asList()[0].text());
    const auto reports = errorReports(runtime.logLines());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].back().find("4 combinaison(s)"), std::string::npos) << reports[0].back();

    runtime.key("space");
    frames(120);
    EXPECT_EQ(storage.deviceKeys()["history"].size(), 3u) << "the damaged rows are gone";
}

} // namespace
