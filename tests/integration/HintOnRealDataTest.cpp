#include "appRun_ZZZ/ZZZBubble.h"
#include "appRun_ZZZ/ZZZMessageLine.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "display/TextField.h"
#include "integration/ApplicationFixture.h"
#include "plug/gpu/element/PlaButtonStr.h"
#include "root/gpu/PlaSpriteStr.h"

#include <gtest/gtest.h>

namespace {

const std::string HINT = "Press the round button to roll";

// The hint of what to do first, on the real application.
class HintTest : public ApplicationFixture {
protected:
    explicit HintTest(platform::DeviceInfo device = {}) : ApplicationFixture(std::move(device)) {}

    void boot() { ASSERT_GT(bootToScreen(), 0); }
    void restart() {
        stop();
        boot();
    }
    DynValue storedHasRolled() { return runtime.storage().deviceValue("hasRolled", "hasRolled"); }
};

TEST_F(HintTest, AFirstLaunchShowsTheHintUntilTheFirstRollAndNeverAgain) {
    boot();
    EXPECT_EQ(ZZZMessageLine::shownText(), HINT);
    EXPECT_FALSE(ZZZScene::hasRolled());
    // What else is confirmed shows over it for a moment.
    runtime.key("ctrl+c");
    EXPECT_EQ(ZZZMessageLine::shownText(), "Copied");
    frames(ZZZMessageLine::HOLD_FRAMES + ZZZMessageLine::FADE_FRAMES);
    EXPECT_EQ(ZZZMessageLine::shownText(), HINT);
    EXPECT_EQ(ZZZMessageLine::alpha(), 1);

    tapOn(*ZZZScene::elements().buttonRoll);
    frames(2);
    EXPECT_EQ(ZZZMessageLine::shownText(), "") << "gone as the first roll starts";
    EXPECT_TRUE(storedHasRolled().truthy());
    frames(120);
    EXPECT_EQ(ZZZMessageLine::shownText(), "");

    restart();
    EXPECT_EQ(ZZZMessageLine::shownText(), "");
}

// A roll of one slot is a first roll too; a launch that rolled nothing shows the hint again.
TEST_F(HintTest, TheHintWaitsForARollOfAnySlot) {
    boot();
    restart();
    EXPECT_EQ(ZZZMessageLine::shownText(), HINT) << "nothing rolled yet";
    runtime.key("2");
    frames(1);
    EXPECT_EQ(ZZZMessageLine::shownText(), "");
    restart();
    EXPECT_EQ(ZZZMessageLine::shownText(), "");
}

// What keeps the hint away is the roll, remembered, not the combination it drew.
TEST_F(HintTest, ARollRememberedKeepsTheHintAwayWithoutACombination) {
    runtime.storage().setDeviceValue("hasRolled", "hasRolled", DynValue(true));
    boot();
    ASSERT_EQ(ZZZScene::combination().entry(ZZZCombination::WORD1), ZZZCombination::PLACEHOLDER);
    EXPECT_EQ(ZZZMessageLine::shownText(), "");
}

// A device that remembers a drawn combination has rolled before, even without the variable.
TEST_F(HintTest, ARememberedCombinationMeansARollWasMade) {
    runtime.storage().setDeviceValue("word1", "word1", DynValue("cat"));
    boot();
    EXPECT_TRUE(ZZZScene::hasRolled());
    EXPECT_EQ(ZZZMessageLine::shownText(), "");
}

class HintInFrenchTest : public HintTest {
protected:
    HintInFrenchTest() : HintTest(inLanguage("fr")) {}
};

TEST_F(HintInFrenchTest, TheHintIsInTheLanguageOfTheScreenAndFitsItsLine) {
    boot();
    EXPECT_EQ(ZZZMessageLine::shownText(), "Touchez le bouton rond pour tirer");
    EXPECT_LE(ZZZMessageLine::bubble()->width(),
              ZZZLayout::MESSAGE_WIDEST * ZZZScene::elements().layout.scale);
}

// Each placeholder is seen in the middle of its slot, as a word is, and not low on the line
// where its dots are drawn.
class PlaceholderTest : public ApplicationFixture,
                        public testing::WithParamInterface<std::pair<int, int>> {
protected:
    PlaceholderTest() : ApplicationFixture(deviceOf(GetParam())) {}
    static platform::DeviceInfo deviceOf(std::pair<int, int> size) {
        platform::DeviceInfo device;
        device.screenWidth = size.first;
        device.screenHeight = size.second;
        return device;
    }
    // Where the ink of a field is centred, in its text area.
    static double inkMiddle(const display::TextField& field) {
        const display::Rectangle ink = field.textBounds();
        return field.y() + ink.y + ink.height / 2;
    }
};

TEST_P(PlaceholderTest, ThePlaceholdersSitInTheMiddleOfTheirSlots) {
    ASSERT_GT(bootToScreen(), 0);
    const ZZZScene::Elements& e = ZZZScene::elements();
    const ZZZLayout::Placement& p = e.layout;
    EXPECT_NEAR(inkMiddle(*e.word1Field), p.word1Middle, 0.5);
    EXPECT_NEAR(inkMiddle(*e.word2Field), p.word2Middle, 0.5);
    EXPECT_NEAR(inkMiddle(*e.mediaField), p.mediaMiddle, 0.5);
    // The reels split the text area in two; the media's middle is its pill's.
    EXPECT_NEAR(p.word1Middle, p.wordTextArea.height / 4, 1e-9);
    EXPECT_NEAR(p.word2Middle, p.wordTextArea.height * 3 / 4, 1e-9);

    // A word drawn stands where the layout puts its field.
    runtime.key("space");
    frames(120);
    EXPECT_EQ(e.word1Field->y(), p.word1Field.y);
    EXPECT_EQ(e.word2Field->y(), p.word2Field.y);
    EXPECT_EQ(e.mediaField->y(), p.mediaField.y);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PlaceholderTest,
                         testing::Values(std::pair{1280, 800}, std::pair{800, 1280},
                                         std::pair{2560, 1080}));

} // namespace
