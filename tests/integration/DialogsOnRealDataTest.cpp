/*
 * Boots the application on its real data and checks its dialogs both as drawn pixels and by their
 * effect: the rating prompt of a second launch, the alert for a share without network, and the
 * names the screen layout gives them. A test takes the dialog from PlaDialogQueue::shown(),
 * answers it by key, tap or script, and then looks at the opened addresses, the stored mark and
 * the screen behind. The prompt needs launchTwice, which sets the identity, boots, stops and boots
 * again in that order.
 */
#include "Main.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "display/TextField.h"
#include "integration/ApplicationFixture.h"
#include "integration/DeployedIdentity.h"
#include "plug/element/PlaDialogQueue.h"
#include "plug/gpu/element/PlaButtonStr.h"
#include "root/gpu/PlaQuadStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/bilumoStr/Lu2StrImage.h"
#include "vexa/lumo/net/LuHTML.h"

#include <gtest/gtest.h>

namespace {

using Pixels = std::vector<std::uint32_t>;

constexpr std::string_view MARK_STOP = "PlaAlertDisplay_rateBox_stop";

// The dialogs of the application on its real data, fonts and pictures, drawn on the off-screen
// surface of the screen's size.
class DialogsOnRealDataTest : public ApplicationFixture {
protected:
    // Reads the whole surface row by row, so two results can be compared pixel for pixel.
    Pixels screen() const {
        Pixels pixels;
        for (int y = 0; y < device.screenHeight; ++y) {
            for (int x = 0; x < device.screenWidth; ++x) {
                pixels.push_back(display->pixel(x, y));
            }
        }
        return pixels;
    }
    // The colour of a dialog's button in the lower half of its face, below the sheen.
    std::uint32_t buttonColour(const PlaDialog& dialog, std::size_t index) const {
        const display::Rectangle at = dialog.buttons()[index]->getBounds(nullptr);
        return display->pixel(static_cast<int>(at.x + at.width / 2),
                              static_cast<int>(at.y + at.height * 0.68));
    }
    // The colour has red in its top byte and alpha in its lowest, which is ignored. 0xE0604080
    // gives 224, 96 and 64 and passes; white fails on green.
    static bool isCoral(std::uint32_t rgba) {
        const unsigned red = rgba >> 24, green = (rgba >> 16) & 0xFF, blue = (rgba >> 8) & 0xFF;
        return red > 200 && green < 130 && blue < 130;
    }
    // A first launch, then the second, where the rating prompt is asked; the first launch's
    // screen at rest, once the frames after its arrival have run.
    Pixels launchTwice() {
        // Must come before the boot, so that the application reads an identity with a store to
        // open.
        deployed::useIdentity(runtime);
        // EXPECT, as the ASSERT macros need a function that returns void.
        EXPECT_GT(bootToScreen(), 0);
        frames(10);
        Pixels first = screen();
        stop();
        EXPECT_GT(bootToScreen(), 0);
        return first;
    }
};

// How a person or a run script answers the prompt (keys, a tap on a button, a run script's
// answer), and what the answer gives.
struct Answer {
    // Becomes the test's name, so it holds letters and digits only.
    const char* name;
    std::vector<std::string> keys;
    // A button's index, or -1 when the answer is not a tap; answered uses -1 in the same way, and
    // an empty keys means no key is pressed.
    int tapped;
    int answered;
    bool storeOpened;
    bool neverAgain;
};

class DialogAnswerTest : public DialogsOnRealDataTest,
                         public testing::WithParamInterface<Answer> {};

TEST_P(DialogAnswerTest, TheSecondLaunchsPromptIsDrawnOverTheRunningScreenAndAnswered) {
    const Pixels firstLaunch = launchTwice();
    PlaDialog* prompt = PlaDialogQueue::shown();
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(splashShows());
    ASSERT_TRUE(ZZZScene::elements().word1Field) << "the screen has arrived behind it";
    EXPECT_EQ(prompt->content().title, "Do you like Zibbo? ");

    int framesRun = 0;
    // Counts the frames that reach the stage behind the prompt, so five run must give five
    // counted.
    runtime.stage()->addListener("enterFrame", [&](const DynValue&) { ++framesRun; });
    frames(5);
    EXPECT_EQ(framesRun, 5) << "the frames stop behind the prompt";
    EXPECT_TRUE(isCoral(buttonColour(*prompt, 0))) << "the prompt is not drawn";
    EXPECT_NE(screen(), firstLaunch);

    for (const std::string& key : GetParam().keys) {
        runtime.key(key);
    }
    if (GetParam().tapped >= 0) {
        tapOn(*prompt->buttons()[static_cast<std::size_t>(GetParam().tapped)]);
    }
    if (GetParam().answered >= 0) {
        ASSERT_TRUE(runtime.dialogs().answer(GetParam().answered));
    }
    frames(1);
    EXPECT_EQ(PlaDialogQueue::shown(), nullptr);
    // The whole list is compared: the store opened exactly once, or nothing opened.
    EXPECT_EQ(runtime.web().openedAddresses(), GetParam().storeOpened
                                                   ? std::vector<std::string>{deployed::STORE}
                                                   : std::vector<std::string>{});
    EXPECT_EQ(!LuHTML::getShareVar(std::string(MARK_STOP)).isNullish(), GetParam().neverAgain);
    // With the frame above this makes ten after the answer, as many as launchTwice runs before it
    // takes its picture.
    frames(9);
    EXPECT_EQ(screen(), firstLaunch) << "the screen behind is not the first launch's";
}

// The buttons are rate, later and never, at 0, 1 and 2. Enter alone takes button 0, and a tab
// moves on by one, so two tabs and enter take 2.
INSTANTIATE_TEST_SUITE_P(
    Ways, DialogAnswerTest,
    testing::Values(Answer{"EscapeIsLater", {"escape"}, -1, -1, false, false},
                    Answer{"EnterRates", {"return"}, -1, -1, true, false},
                    Answer{
                        "TabTabEnterIsNever", {"tab", "tab", "keypad-enter"}, -1, -1, false, true},
                    Answer{"ATapOnLater", {}, 1, -1, false, false},
                    Answer{"TheScriptsAnswerTwoIsNever", {}, -1, 2, false, true}),
    [](const testing::TestParamInfo<Answer>& info) { return std::string(info.param.name); });

TEST_F(DialogsOnRealDataTest, TheOfflineShareAlertIsDrawnTheSameWayAndHoldsTheScreensInput) {
    // Set before the boot and left off, so the tap on the share raises the alert.
    runtime.network().setAvailable(false);
    ASSERT_GT(bootToScreen(), 0);
    tapOn(*ZZZScene::elements().buttonTwitter);
    frames(2);
    PlaDialog* alert = PlaDialogQueue::shown();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->content().title, "Sharing impossible ");
    EXPECT_EQ(alert->messageField()->text(), "You're not connected to Internet");
    EXPECT_FALSE(alert->titleField()->glyphs().empty()) << "drawn without its font";
    EXPECT_TRUE(isCoral(buttonColour(*alert, 0)));

    // Counted after the tap that raised the alert, so a higher count later would mean that a tap
    // got through.
    const int clicks = plays("click");
    // The space here must do nothing, while the same key pressed at the end of the test, once the
    // alert is gone, starts a roll; this shows that it was the alert that held it back.
    runtime.key("space");
    tapOn(*ZZZScene::elements().buttonRoll);
    tapOn(*ZZZScene::elements().word2Area);
    tapOn(*ZZZScene::elements().buttonFacebook);
    frames(2);
    EXPECT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::WORD1)) << "rolled behind it";
    EXPECT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::WORD2)) << "rolled behind it";
    EXPECT_EQ(plays("click"), clicks);
    EXPECT_EQ(runtime.dialogs().shown().size(), 1u) << "a share behind it was tapped";

    tapOn(*alert->buttons()[0]);
    frames(1);
    EXPECT_EQ(PlaDialogQueue::shown(), nullptr);
    EXPECT_FALSE(runtime.stage()->capturesKeys());
    runtime.key("space");
    EXPECT_TRUE(ZZZScene::combination().isRolling(ZZZCombination::WORD1));
}

TEST_F(DialogsOnRealDataTest, TheLayoutNamesTheDialogAndItsButtonsWhileItShows) {
    launchTwice();
    // Asks for a new layout at each call, so the same function sees the dialog come and go.
    const auto names = [] {
        std::vector<std::string> found;
        for (const platform::ScreenLayout::Element& element : Main::screenLayout().elements) {
            if (element.name.starts_with("dialog")) {
                found.push_back(element.name);
            }
        }
        return found;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"dialog", "dialogButton0", "dialogButton1",
                                                 "dialogButton2"}));
    const platform::ScreenLayout layout = Main::screenLayout();
    const display::Rectangle stage{0, 0, static_cast<double>(layout.stageWidth),
                                   static_cast<double>(layout.stageHeight)};
    // A stage of no width would make the limits below meaningless.
    ASSERT_GT(stage.width, 0);
    for (const platform::ScreenLayout::Element& element : layout.elements) {
        if (element.name.starts_with("dialog")) {
            EXPECT_TRUE(element.visible) << element.name;
            const display::Rectangle& at = element.bounds;
            EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.right() <= stage.width &&
                        at.bottom() <= stage.height)
                << element.name;
        }
    }
    runtime.key("escape");
    frames(1);
    EXPECT_TRUE(names().empty());
}

} // namespace
