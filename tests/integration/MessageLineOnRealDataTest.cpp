#include "appRun_ZZZ/ZZZBubble.h"
#include "appRun_ZZZ/ZZZMessageLine.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "display/Image.h"
#include "integration/ApplicationFixture.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/bilumoStr/Lu2StrImage.h"

#include <gtest/gtest.h>

namespace {

// The line of short messages that confirms a share or a copy, on the real application.
class MessageLineTest : public ApplicationFixture {
protected:
    explicit MessageLineTest(const char* language = "en")
        : ApplicationFixture(inLanguage(language)) {}

    // On a device that rolled before, where no hint stands in the line.
    void boot(bool online = true) {
        runtime.storage().setDeviceValue("hasRolled", "hasRolled", DynValue(true));
        runtime.network().setAvailable(online);
        ASSERT_GT(bootToScreen(), 0);
    }
};

TEST_F(MessageLineTest, ACopyIsConfirmedWholeForAMomentThenFadesAway) {
    boot();
    EXPECT_EQ(ZZZMessageLine::shownText(), "");
    runtime.key("ctrl+c");
    EXPECT_EQ(ZZZMessageLine::shownText(), "Copied");
    // On the screen, above all its elements.
    ASSERT_NE(ZZZMessageLine::bubble(), nullptr);
    EXPECT_GT(layerRoot()->getChildIndex(*ZZZMessageLine::bubble()->sprite()),
              layerRoot()->getChildIndex(*ZZZScene::elements().titleEdges[1]));
    frames(ZZZMessageLine::HOLD_FRAMES - 1);
    EXPECT_EQ(ZZZMessageLine::alpha(), 1);
    // The fade takes the same share of the pill's opacity at each frame, to its last.
    for (int fade = 0; fade < ZZZMessageLine::FADE_FRAMES; ++fade) {
        frames(1);
        EXPECT_NEAR(ZZZMessageLine::alpha(),
                    1 - static_cast<double>(fade) / ZZZMessageLine::FADE_FRAMES, 1e-9)
            << fade;
    }
    frames(1);
    EXPECT_EQ(ZZZMessageLine::shownText(), "");
    EXPECT_EQ(ZZZMessageLine::alpha(), 0);
}

// The pill: its round ends at its two sides, its middle reaching under each of them so that no
// seam shows, the text centred in it; and a touch on it goes to what lies under it.
TEST_F(MessageLineTest, ThePillKeepsItsEndsAtItsSidesAndTheTextInItsMiddle) {
    boot();
    for (const char* key : {"ctrl+c", "ctrl+s"}) {
        SCOPED_TRACE(key);
        runtime.key(key);
        frames(2);
        const ZZZBubble& bubble = *ZZZMessageLine::bubble();
        const PlaSpriteStr& sprite = *bubble.sprite();
        ASSERT_EQ(sprite.numChildren(), 4u) << "two ends, the middle and the text";
        const auto bounds = [&](std::size_t child) {
            return sprite.getChildAt(child)->getBounds(&sprite);
        };
        const display::Rectangle left = bounds(0), middle = bounds(1), right = bounds(2),
                                 text = bounds(3);
        const double half = bubble.width() / 2;
        EXPECT_NEAR(sprite.getBounds(&sprite).width, bubble.width(), 1e-6);
        EXPECT_NEAR(left.x, -half, 1e-6);
        EXPECT_NEAR(right.x + right.width, half, 1e-6);
        EXPECT_NEAR(left.width, right.width, 1e-6);
        EXPECT_LT(middle.x, left.x + left.width) << "under the left end";
        EXPECT_GT(middle.x + middle.width, right.x) << "under the right end";
        EXPECT_GT(text.width, 0);
        EXPECT_NEAR(text.x + text.width / 2, 0, 1e-6) << "centred";
        EXPECT_GE(text.x, left.x + left.width) << "clear of the round ends";
        EXPECT_EQ(ZZZMessageLine::bubble()->sprite()->hitTest({0, 0}), nullptr);
    }
}

TEST_F(MessageLineTest, ANewConfirmationTakesThePlaceOfOneFading) {
    boot();
    runtime.key("ctrl+c");
    frames(ZZZMessageLine::HOLD_FRAMES + 5);
    ASSERT_LT(ZZZMessageLine::alpha(), 1);
    tapOn(*ZZZScene::elements().buttonBluesky);
    frames(2);
    EXPECT_EQ(ZZZMessageLine::shownText(), "Opened in your browser");
    EXPECT_EQ(ZZZMessageLine::alpha(), 1);
    // The pill is measured on its text: wider than for "Copied".
    frames(ZZZMessageLine::HOLD_FRAMES - 10);
    EXPECT_EQ(ZZZMessageLine::shownText(), "Opened in your browser");
}

TEST_F(MessageLineTest, EveryShareThatOpensItsPageIsConfirmed) {
    boot();
    const ZZZScene::Elements& e = ZZZScene::elements();
    for (const auto& button :
         {e.buttonFacebook, e.buttonTwitter, e.buttonBluesky, e.buttonMastodon}) {
        frames(ZZZMessageLine::HOLD_FRAMES + ZZZMessageLine::FADE_FRAMES);
        ASSERT_EQ(ZZZMessageLine::shownText(), "");
        const std::size_t opened = runtime.web().openedAddresses().size();
        tapOn(*button);
        frames(2);
        EXPECT_EQ(runtime.web().openedAddresses().size(), opened + 1);
        EXPECT_EQ(ZZZMessageLine::shownText(), "Opened in your browser");
    }
}

// What was not opened is not confirmed: the alert says why instead.
TEST_F(MessageLineTest, AShareThatOpensNothingIsNotConfirmed) {
    boot(false);
    tapOn(*ZZZScene::elements().buttonTwitter);
    frames(2);
    EXPECT_EQ(ZZZMessageLine::shownText(), "");
    runtime.network().setAvailable(true);
    frames(1);
    runtime.web().setBrowser(false);
    tapOn(*ZZZScene::elements().buttonMastodon);
    frames(2);
    EXPECT_EQ(ZZZMessageLine::shownText(), "");
    EXPECT_FALSE(runtime.dialogs().shown().empty());
}

class MessageLineInFrenchTest : public MessageLineTest {
protected:
    MessageLineInFrenchTest() : MessageLineTest("fr") {}
};

TEST_F(MessageLineInFrenchTest, TheConfirmationsAreInTheLanguageOfTheScreen) {
    boot();
    runtime.key("ctrl+c");
    EXPECT_EQ(ZZZMessageLine::shownText(), "Copié");
    tapOn(*ZZZScene::elements().buttonTwitter);
    frames(2);
    EXPECT_EQ(ZZZMessageLine::shownText(), "Ouvert dans votre navigateur");
    // The longer language's longest message stays within the room the layout keeps for it.
    EXPECT_LE(ZZZMessageLine::bubble()->width(),
              ZZZLayout::MESSAGE_WIDEST * ZZZScene::elements().layout.scale);
    EXPECT_GT(ZZZMessageLine::bubble()->width(), 0.5 * ZZZLayout::MESSAGE_WIDEST);
}

} // namespace
