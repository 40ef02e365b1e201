#include "appRun_ZZZ/ZZZBubble.h"
#include "appRun_ZZZ/ZZZMessageLine.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "integration/ApplicationFixture.h"
#include "display/Image.h"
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
    frames(ZZZMessageLine::FADE_FRAMES / 2);
    EXPECT_GT(ZZZMessageLine::alpha(), 0.3);
    EXPECT_LT(ZZZMessageLine::alpha(), 0.7);
    frames(ZZZMessageLine::FADE_FRAMES / 2 + 1);
    EXPECT_EQ(ZZZMessageLine::shownText(), "");
    EXPECT_EQ(ZZZMessageLine::alpha(), 0);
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
