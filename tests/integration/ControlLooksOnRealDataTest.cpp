/*
 * Moves a scripted mouse over the controls of the booted application and checks how they look at
 * rest, lit and pressed, first by textures and text colours, then by the pixels drawn, and last
 * which tooltip a resting mouse brings up. ControlLooksTest boots online and supplies the moves;
 * TooltipShapeTest reuses it in French on other stage sizes. The loops that press a control record
 * its rest look before the mouse arrives, and after the release run enough frames for what the tap
 * started to end before the next control.
 */
#include "appRun_ZZZ/ZZZBubble.h"
#include "appRun_ZZZ/ZZZControlLook.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "appRun_ZZZ/ZZZTooltip.h"
#include "display/TextField.h"
#include "integration/ApplicationFixture.h"
#include "plug/gpu/element/PlaButtonStr.h"
#include "root/Def.h"
#include "root/gpu/PlaQuadStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "root/object/PlaScreenValue.h"
#include "vexa/bilumoStr/Lu2StrImage.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using ZZZControlLook::Look;

// Bounds taken with nullptr serve as pointer and pixel positions here; those compared with the
// size of the stage are taken against layerRoot() instead.
display::Point middleOf(const display::DisplayObject& element) {
    const display::Rectangle bounds = element.getBounds(nullptr);
    return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
}

// The controls of the screen under a mouse and a press, on the real application.
class ControlLooksTest : public ApplicationFixture {
protected:
    // The default language matters: the tooltip texts expected below are English. A derived
    // fixture can pass a device of another language and size.
    explicit ControlLooksTest(platform::DeviceInfo device = inLanguage("en"))
        : ApplicationFixture(std::move(device)) {}
    void SetUp() override {
        // Offline, a tap on a share tab raises a dialog that holds the screen's input, and the
        // controls after it would not answer.
        runtime.network().setAvailable(true);
        ASSERT_GT(bootToScreen(), 0);
    }
    // The frame lets the screen react before the caller looks, and it counts towards the rest a
    // tooltip waits for.
    void moveTo(display::Point at) {
        runtime.move(at.x, at.y);
        frames(1);
    }
    // A point of the stage over nothing that answers the pointer.
    void moveAway() { moveTo({Def::SCREEN->width() / 2, 2}); }

    struct Picture {
        const char* name;
        std::shared_ptr<Lu2StrImage> picture;
        // Where it shows: the media tab only below the media panel.
        display::Point shown() const {
            // For a media tab with y 100 and height 80 the pointer goes to 170 and not to the
            // middle, 140. The name is compared as text, so pictures() must keep the same
            // spelling.
            const display::Rectangle bounds = picture->getBounds(nullptr);
            return {bounds.x + bounds.width / 2, name == std::string("media tab")
                                                     ? bounds.y + bounds.height - 10
                                                     : bounds.y + bounds.height / 2};
        }
    };
    static std::vector<Picture> pictures() {
        const ZZZScene::Elements& e = ZZZScene::elements();
        return {{"Facebook", e.buttonFacebook},
                {"Twitter", e.buttonTwitter},
                {"Bluesky", e.buttonBluesky},
                {"Mastodon", e.buttonMastodon},
                {"media tab", e.buttonDirection}};
    }
};

TEST_F(ControlLooksTest, EachTabIsLitUnderTheMouseAndPressedWhileHeld) {
    for (const Picture& tab : pictures()) {
        SCOPED_TRACE(tab.name);
        // Textures are compared as objects, not by their pixels: the tab must get back the very
        // texture it had.
        const std::shared_ptr<display::Texture> rest = tab.picture->texture();
        const display::Point at = tab.shown();
        moveTo(at);
        EXPECT_EQ(ZZZControlLook::of(*tab.picture), ZZZControlLook::OVER);
        const std::shared_ptr<display::Texture> lit = tab.picture->texture();
        EXPECT_TRUE(lit != rest);
        runtime.press(at.x, at.y);
        // Read with no frame in between, so the press itself must change the look.
        EXPECT_EQ(ZZZControlLook::of(*tab.picture), ZZZControlLook::DOWN);
        const std::shared_ptr<display::Texture> pressed = tab.picture->texture();
        EXPECT_TRUE(pressed != rest);
        EXPECT_TRUE(pressed != lit);
        // Held, it stays pressed wherever the mouse goes, until it is let go.
        runtime.move(at.x, at.y + 200);
        EXPECT_TRUE(tab.picture->texture() == pressed);
        // Back over the tab before the release, so that the look expected afterwards is the lit
        // one.
        runtime.move(at.x, at.y);
        runtime.release(at.x, at.y);
        frames(2);
        EXPECT_EQ(ZZZControlLook::of(*tab.picture), ZZZControlLook::OVER) << "still under it";
        EXPECT_TRUE(tab.picture->texture() == lit);
        moveAway();
        EXPECT_EQ(ZZZControlLook::of(*tab.picture), ZZZControlLook::REST);
        EXPECT_TRUE(tab.picture->texture() == rest);
        frames(ZZZTooltip::REST_FRAMES + 100); // the tab's share opened and was confirmed
    }
}

TEST_F(ControlLooksTest, EachSlotsTextIsLitUnderTheMouseAndDimmedWhilePressed) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    struct Slot {
        std::shared_ptr<PlaQuadStr> area;
        std::shared_ptr<display::TextField> field;
    };
    for (const Slot& slot : {Slot{e.word1Area, e.word1Field}, Slot{e.word2Area, e.word2Field},
                             Slot{e.mediaArea, e.mediaField}}) {
        const std::uint32_t rest = slot.field->color();
        const display::Point at = middleOf(*slot.area);
        moveTo(at);
        const std::uint32_t lit = slot.field->color();
        EXPECT_TRUE(lit != rest);
        runtime.press(at.x, at.y);
        const std::uint32_t pressed = slot.field->color();
        EXPECT_TRUE(pressed != rest);
        EXPECT_TRUE(pressed != lit);
        runtime.release(at.x, at.y);
        // The release completes a tap; what it starts has these frames to end before the colours
        // are compared.
        frames(120);
        EXPECT_EQ(slot.field->color(), lit) << "the mouse is still over it";
        moveAway();
        EXPECT_EQ(slot.field->color(), rest);
    }
}

// What a person sees: the pixels drawn over each control change under the mouse, and again
// while it is pressed.
TEST_F(ControlLooksTest, TheDrawnPixelsOfEachControlChangeLitAndPressed) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    // Holds references, so the scene must keep these elements while the loop runs. For the words
    // and the media the touched area is not the element that changes.
    struct Control {
        const char* name;
        const display::DisplayObject& shown;   // what changes
        const display::DisplayObject& touched; // where the pointer goes
    };
    const Control controls[] = {
        {"Facebook", *e.buttonFacebook, *e.buttonFacebook},
        {"Twitter", *e.buttonTwitter, *e.buttonTwitter},
        {"Bluesky", *e.buttonBluesky, *e.buttonBluesky},
        {"Mastodon", *e.buttonMastodon, *e.buttonMastodon},
        {"word 1", *e.word1Field, *e.word1Area},
        {"word 2", *e.word2Field, *e.word2Area},
        {"media", *e.mediaField, *e.mediaArea},
        {"round button", *e.buttonRoll, *e.buttonRoll},
    };
    using Pixels = std::vector<std::uint32_t>;
    const auto pixelsOf = [this](const display::DisplayObject& element) {
        const display::Rectangle box = element.getBounds(nullptr);
        Pixels pixels;
        // Reads every second pixel of every second row, one pixel in from the edges: a box 10 wide
        // at x 0 gives 1, 3, 5 and 7.
        for (int y = static_cast<int>(box.y) + 1; y < box.y + box.height - 1; y += 2) {
            for (int x = static_cast<int>(box.x) + 1; x < box.x + box.width - 1; x += 2) {
                pixels.push_back(display->pixel(x, y));
            }
        }
        return pixels;
    };
    // The share of samples that differ, position by position. Both readings must cover the same
    // box, and before must not be empty, since its size is the divisor. With 3 changed out of 400
    // the result is 0.0075, above the 0.005 asked for below.
    const auto changed = [](const Pixels& before, const Pixels& after) {
        std::size_t count = 0;
        for (std::size_t at = 0; at < before.size() && at < after.size(); ++at) {
            count += before[at] != after[at] ? 1 : 0;
        }
        return static_cast<double>(count) / static_cast<double>(before.size());
    };
    for (const Control& control : controls) {
        SCOPED_TRACE(control.name);
        moveAway();
        frames(1);
        const Pixels rest = pixelsOf(control.shown);
        ASSERT_FALSE(rest.empty());
        const display::Point at = middleOf(control.touched);
        moveTo(at);
        frames(1);
        const Pixels lit = pixelsOf(control.shown);
        EXPECT_GT(changed(rest, lit), 0.005) << "under the mouse";
        runtime.press(at.x, at.y);
        // Pixels come from what has been drawn, so a frame must run after the press before they
        // are read.
        frames(1);
        const Pixels pressed = pixelsOf(control.shown);
        EXPECT_GT(changed(rest, pressed), 0.005) << "pressed";
        EXPECT_GT(changed(lit, pressed), 0.005) << "pressed, from lit";
        runtime.release(at.x, at.y);
        frames(200); // what the press started ends
    }
}

TEST_F(ControlLooksTest, TheRoundButtonsAreLitUnderTheMouseAndShowTheirPressedSkin) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    for (const std::shared_ptr<PlaButtonStr>& button : {e.buttonRoll, e.buttonCard}) {
        // Lit, the button stays on its up skin and that skin gets another texture; pressed, it
        // switches to the down skin. Hence the texture of the up skin is the one kept here.
        const std::shared_ptr<display::Texture> rest = button->skinUp()->texture();
        const display::Point at = middleOf(*button);
        moveTo(at);
        EXPECT_TRUE(button->currentSkin() == button->skinUp());
        EXPECT_TRUE(button->skinUp()->texture() != rest) << "lit";
        runtime.press(at.x, at.y);
        EXPECT_TRUE(button->currentSkin() == button->skinDown());
        runtime.release(at.x, at.y);
        frames(2);
        EXPECT_TRUE(button->currentSkin() == button->skinUp());
        EXPECT_TRUE(button->skinUp()->texture() != rest) << "still under the mouse";
        moveAway();
        EXPECT_TRUE(button->skinUp()->texture() == rest);
        frames(200);
    }
}

TEST_F(ControlLooksTest, AMouseAtRestOnAControlNamesWhatItDoesUntilItMoves) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    const display::Point at = middleOf(*e.buttonTwitter);
    moveTo(at);
    // moveTo has already run one frame, so this stops one short of the rest: were REST_FRAMES 30,
    // 1 + 28 = 29, and the next frame makes 30.
    frames(ZZZTooltip::REST_FRAMES - 2);
    EXPECT_EQ(ZZZTooltip::shownText(), "") << "not before the mouse has rested";
    frames(1);
    EXPECT_EQ(ZZZTooltip::shownText(), "Share on Twitter");
    // Above the tab, clear of it.
    const display::Rectangle tip = ZZZTooltip::bubble()->sprite()->getBounds(nullptr);
    // y grows downwards, so the tooltip's lower edge must not pass the tab's upper edge.
    EXPECT_LE(tip.y + tip.height, e.buttonTwitter->getBounds(nullptr).y);

    moveTo({at.x + 1, at.y});
    EXPECT_EQ(ZZZTooltip::shownText(), "") << "a move takes it away";
    frames(ZZZTooltip::REST_FRAMES);
    EXPECT_EQ(ZZZTooltip::shownText(), "Share on Twitter") << "and a new rest brings it back";

    runtime.press(at.x + 1, at.y);
    EXPECT_EQ(ZZZTooltip::shownText(), "") << "a press takes it away";
    runtime.release(at.x + 1, at.y);
    // Twice the usual rest passes at the same spot, so a tooltip that was merely late would have
    // shown.
    frames(ZZZTooltip::REST_FRAMES * 2);
    EXPECT_EQ(ZZZTooltip::shownText(), "") << "not back until the mouse moves";

    // Over what was put on the screen since.
    const PlaSpriteStr& tooltip = *ZZZTooltip::bubble()->sprite();
    ASSERT_NE(tooltip.parent(), nullptr);
    // The added sprite becomes the last child and so lies over the tooltip, which must be last
    // again when it next shows. With 5 children that is index 4.
    tooltip.parent()->addChild(std::make_shared<PlaSpriteStr>());
    moveTo(middleOf(*e.buttonRoll));
    frames(ZZZTooltip::REST_FRAMES);
    EXPECT_EQ(ZZZTooltip::shownText(), "Roll a new combination");
    EXPECT_EQ(tooltip.parent()->getChildIndex(tooltip),
              static_cast<long>(tooltip.parent()->numChildren()) - 1);
    moveTo(middleOf(*e.buttonCard));
    frames(ZZZTooltip::REST_FRAMES);
    EXPECT_EQ(ZZZTooltip::shownText(), "Save it as a picture (Ctrl+S)");
    moveTo(middleOf(*e.buttonFavourite));
    frames(ZZZTooltip::REST_FRAMES);
    EXPECT_EQ(ZZZTooltip::shownText(), "Keep it as a favourite (F)");
    moveTo(middleOf(*e.buttonHistory));
    frames(ZZZTooltip::REST_FRAMES);
    EXPECT_EQ(ZZZTooltip::shownText(), "History and favourites (H)");
    moveAway();
    frames(ZZZTooltip::REST_FRAMES);
    EXPECT_EQ(ZZZTooltip::shownText(), "") << "nothing to name where it rests now";
}

// On every shape and in the longer language, each tooltip stands wholly inside the stage.
class TooltipShapeTest : public ControlLooksTest,
                         public testing::WithParamInterface<std::pair<int, int>> {
protected:
    // deviceOf is static because it runs before the base class is built.
    TooltipShapeTest() : ControlLooksTest(deviceOf(GetParam())) {}
    static platform::DeviceInfo deviceOf(std::pair<int, int> size) {
        platform::DeviceInfo device = inLanguage("fr");
        device.screenWidth = size.first;
        device.screenHeight = size.second;
        return device;
    }
};

TEST_P(TooltipShapeTest, EveryTooltipStandsInsideTheStage) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    // The stage starts at 0, 0, so its width and height also serve as the right and lower limits.
    const display::Rectangle stage = {0, 0, Def::SCREEN->width(), Def::SCREEN->height()};
    // These elements are of different classes, and the casts give the list one type to deduce.
    for (const display::DisplayObject* control :
         {static_cast<const display::DisplayObject*>(e.buttonRoll.get()),
          static_cast<const display::DisplayObject*>(e.buttonFacebook.get()),
          static_cast<const display::DisplayObject*>(e.buttonTwitter.get()),
          static_cast<const display::DisplayObject*>(e.buttonBluesky.get()),
          static_cast<const display::DisplayObject*>(e.buttonMastodon.get()),
          static_cast<const display::DisplayObject*>(e.buttonFavourite.get()),
          static_cast<const display::DisplayObject*>(e.buttonHistory.get())}) {
        moveTo(middleOf(*control));
        frames(ZZZTooltip::REST_FRAMES);
        ASSERT_NE(ZZZTooltip::shownText(), "");
        SCOPED_TRACE(ZZZTooltip::shownText());
        // In the layer's logical units, as the stage's size.
        const display::Rectangle tip = ZZZTooltip::bubble()->sprite()->getBounds(layerRoot().get());
        EXPECT_GE(tip.x, stage.x);
        EXPECT_GE(tip.y, stage.y);
        EXPECT_LE(tip.x + tip.width, stage.width);
        EXPECT_LE(tip.y + tip.height, stage.height);
        const display::Rectangle own = control->getBounds(layerRoot().get());
        // The vertical spans alone are compared, so the tooltip must stand wholly above or below
        // its control, not beside it. Touching is allowed: a tooltip from 60 to 100 over a control
        // that starts at 100 passes.
        EXPECT_FALSE(tip.y < own.y + own.height && own.y < tip.y + tip.height)
            << "the tooltip covers its control";
    }
}

// One upright shape, one lying, and two very wide ones, about 2.4 and 3.6 times as wide as high.
INSTANTIATE_TEST_SUITE_P(Shapes, TooltipShapeTest,
                         testing::Values(std::pair{800, 1280}, std::pair{1280, 800},
                                         std::pair{2560, 1080}, std::pair{3840, 1080}));

} // namespace
