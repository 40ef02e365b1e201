/*
 * Presses keys on the booted application and checks which slots roll, which sounds play, how the
 * media slides and what text reaches the clipboard. Key presses change the combination's state at
 * once, so many checks follow a key directly, while animations and rolls need frames to finish.
 * The first fixture boots in SetUp; the parameterised one picks its language in the constructor
 * and boots in the test body.
 */
#include "appRun_ZZZ/ZZZScene.h"
#include "integration/ApplicationFixture.h"
#include "root/gpu/PlaSpriteStr.h"

#include <gtest/gtest.h>
#include <ostream>
#include <utility>

namespace {

// The keys of the combination screen, on the real application.
class KeyboardTest : public ApplicationFixture {
protected:
    // No roll is made here, so tests start with every entry still at "...".
    void SetUp() override { ASSERT_GT(bootToScreen(), 0); }
};

TEST_F(KeyboardTest, SpaceAndBothEnterKeysRollAllWithTheClickOfTheRollButton) {
    for (const char* key : {"space", "return", "keypad-enter"}) {
        SCOPED_TRACE(key);
        // Play counts add up over the loop, so each key is measured from its own starting count:
        // the second key goes from 1 to 2.
        const int clicks = plays("click");
        const std::string word1 = ZZZScene::combination().entry(ZZZCombination::WORD1);
        runtime.key(key);
        EXPECT_EQ(plays("click"), clicks + 1);
        EXPECT_TRUE(ZZZScene::combination().isRolling(ZZZCombination::WORD1) &&
                    ZZZScene::combination().isRolling(ZZZCombination::WORD2) &&
                    ZZZScene::combination().isRolling(ZZZCombination::MEDIA));
        // Held down or pressed again, it schedules nothing more: the locks hold.
        runtime.key(key);
        // Lets the roll finish before the next key, which would otherwise meet locked slots and do
        // nothing.
        frames(120);
        EXPECT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::WORD1) ||
                     ZZZScene::combination().isRolling(ZZZCombination::WORD2) ||
                     ZZZScene::combination().isRolling(ZZZCombination::MEDIA));
        EXPECT_NE(ZZZScene::combination().entry(ZZZCombination::WORD1), word1);
    }
    // Three keys times two words make 6; had the repeated presses counted, it would be 12.
    EXPECT_EQ(plays("roll"), 6) << "each word rolled once per key";
    EXPECT_EQ(plays("rollMedia"), 3);
}

TEST_F(KeyboardTest, DigitsRollTheirSlotAloneAndALockedSlotIgnoresItsKey) {
    runtime.key("1");
    EXPECT_TRUE(ZZZScene::combination().isRolling(ZZZCombination::WORD1));
    EXPECT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::WORD2) ||
                 ZZZScene::combination().isRolling(ZZZCombination::MEDIA));
    EXPECT_TRUE(rolling(ZZZCombination::WORD1)) << "the roll starts at once, as for a touch";
    // A few frames in, the first word is still rolling, so the second press of its key meets a
    // locked slot.
    frames(3);
    runtime.key("1");
    runtime.key("2");
    EXPECT_TRUE(rolling(ZZZCombination::WORD2));
    runtime.key("3");
    EXPECT_TRUE(rolling(ZZZCombination::MEDIA));
    runtime.key("3");
    EXPECT_EQ(plays("click"), 0) << "a slot's own key plays no click";
    // Five presses, of which the repeated "1" and "3" are ignored, leave two word rolls and one
    // media roll.
    EXPECT_EQ(plays("roll"), 2);
    EXPECT_EQ(plays("rollMedia"), 1);
    frames(120);
    EXPECT_NE(ZZZScene::combination().entry(ZZZCombination::WORD1), "...");
    EXPECT_NE(ZZZScene::combination().entry(ZZZCombination::WORD2), "...");
    EXPECT_NE(ZZZScene::combination().entry(ZZZCombination::MEDIA), "...");
}

TEST_F(KeyboardTest, MSlidesTheMediaAwayAndBackAndAHiddenMediaDoesNotRoll) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    runtime.key("m");
    EXPECT_EQ(plays("clickMedia"), 1);
    EXPECT_FALSE(ZZZScene::combination().hasMedia());
    frames(20);
    // The comparison is exact, so the slide must have ended within the 20 frames; the target comes
    // from the container's own parameters.
    EXPECT_EQ(e.mediaContainer->y(), e.mediaContainer->param()->get("yUp").toNumber());
    // Tries both ways to roll the media, its own key and the roll of all slots; the latter still
    // rolls the words.
    runtime.key("3");
    runtime.key("space");
    EXPECT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::MEDIA));
    frames(120);
    EXPECT_EQ(ZZZScene::combination().entry(ZZZCombination::MEDIA), "...");
    EXPECT_EQ(plays("rollMedia"), 0);

    runtime.key("m");
    // The flag changes with the key press, before the slide back has run.
    EXPECT_TRUE(ZZZScene::combination().hasMedia());
    frames(20);
    EXPECT_EQ(e.mediaContainer->y(), e.mediaContainer->param()->get("yDown").toNumber());
}

TEST_F(KeyboardTest, OtherKeysAndChordsDoNothing) {
    // The chords are built on keys that act when pressed alone, so a handler that ignored
    // modifiers would fail here.
    for (const char* key : {"ctrl+1", "alt+m", "x", "ctrl+space", "escape"}) {
        runtime.key(key);
    }
    EXPECT_EQ(plays("click") + plays("clickMedia"), 0);
    EXPECT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::WORD1) ||
                 ZZZScene::combination().isRolling(ZZZCombination::WORD2) ||
                 ZZZScene::combination().isRolling(ZZZCombination::MEDIA));
    EXPECT_TRUE(ZZZScene::combination().hasMedia());
}

// One language, with or without the media, and the line that must be copied.
struct CopyCase {
    const char* language;
    bool media;
    const char* expected; // with W1, W2 and M standing for the entries
};

// GoogleTest prints the parameter of a failing case with this operator; without it the struct
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const CopyCase& copy) {
    return out << copy.language << (copy.media ? " with the media" : " without the media");
}

class CopyTest : public ApplicationFixture, public testing::WithParamInterface<CopyCase> {
protected:
    // The language goes to the base constructor, ahead of the boot; GoogleTest sets the parameter
    // before it builds the fixture, so GetParam() is valid here.
    CopyTest() : ApplicationFixture(inLanguage(GetParam().language)) {}
};

TEST_P(CopyTest, CtrlCCopiesTheCombinationAsOneLineOfTheLanguage) {
    ASSERT_GT(bootToScreen(), 0);
    runtime.key("space");
    frames(120);
    // Hidden after the roll, so the media has a real entry that the copied line must still leave
    // out.
    if (!GetParam().media) {
        runtime.key("m");
    }
    runtime.key("ctrl+c");
    std::string expected = GetParam().expected;
    // Puts the rolled entries in place of the markers. In "W1" and "W2" in M, with its quotes, W1
    // is found at index 1 and its two characters give way to the first word. Without the media
    // there is no M, find returns npos and the text stays as it is.
    for (const auto& [marker, entry] :
         {std::pair{"W1", ZZZScene::combination().entry(ZZZCombination::WORD1)},
          std::pair{"W2", ZZZScene::combination().entry(ZZZCombination::WORD2)},
          std::pair{"M", ZZZScene::combination().entry(ZZZCombination::MEDIA)}}) {
        const std::size_t at = expected.find(marker);
        if (at != std::string::npos) {
            expected.replace(at, std::string_view(marker).size(), entry);
        }
    }
    // Comparing the whole list also proves that the key copied once.
    EXPECT_EQ(runtime.clipboard().texts(), std::vector<std::string>{expected});
    EXPECT_EQ(expected.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Languages, CopyTest,
                         testing::Values(CopyCase{"en", true, "\"W1\" and \"W2\" in M"},
                                         CopyCase{"en", false, "\"W1\" and \"W2\""},
                                         CopyCase{"fr", true, "\"W1\" et \"W2\" en M"},
                                         CopyCase{"fr", false, "\"W1\" et \"W2\""}));

} // namespace
