/*
 * Drives a roll button with pointer input and checks which of its two skins it shows. The fixture
 * registers both textures, gives the layer a container as its target, creates the button and adds
 * it to that container. A press then travels from the runtime's display host through the touch
 * processor to the button, which swaps its single child, and `shown` reads the result. Tests that
 * make a second button dispose it themselves, since the destructor looks after the fixture's
 * button alone.
 */
#include "plug/gpu/element/PlaButtonStr.h"

#include "display/TouchProcessor.h"
#include "support/PixelTextureSource.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/bilumoStr/Lu2StrEvent.h"
#include "vexa/bilumoStr/Lu2StrImage.h"
#include "vexa/lumo/core/FrameLoopFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// A layer whose container holds a roll button (40 x 20 skins of a group of the test's own) at
// the origin, driven by the stage's pointer.
class PlaButtonStrTest : public FrameLoopFixture {
protected:
    // The counter gives each fixture its own group, "buttons_1", then "buttons_2", so textures
    // registered by one test are not found by name in the next.
    PlaButtonStrTest() : group("buttons_" + std::to_string(++groups)) {
        give("buttonRoll_up", 40, 20);
        give("buttonRoll_down", 40, 20);
        layer->setProperty("target", DynValue(container));
        button = PlaButtonStr::create(layer, "buttonRoll", group, "scene");
        container->addChild(button);
        touches.listenTo(runtime.displayHost());
    }
    ~PlaButtonStrTest() override {
        // Empty after the test that gives up its button to see it destroyed.
        if (button) {
            button->dispose();
        }
    }

    // A name given a second time leaves the new texture in the registry under it, while skins made
    // before keep the old one until textures are applied again.
    std::shared_ptr<Lu2StrTexture> give(const std::string& name, int width, int height) {
        auto record = Lu2StrBitmap::add(name, group, name + ".png");
        record->setTexture(
            display::Texture::fromSource(PixelTextureSource::filled(width, height, 0xFFFFFFFF)));
        return record;
    }
    // The texture name of what the button shows, the only child it has.
    std::string shown() const {
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // stand in a function that returns a string.
        EXPECT_EQ(button->numChildren(), 1u);
        return button->currentSkin()->textureId();
    }

    static inline int groups = 0;
    std::string group;
    std::shared_ptr<PlainObject> layer = std::make_shared<PlainObject>("PlaLayer");
    std::shared_ptr<display::Sprite> container = std::make_shared<display::Sprite>();
    std::shared_ptr<PlaButtonStr> button;
    // Declared after `container`, which it is built from, as members are initialised in the order
    // of declaration.
    display::TouchProcessor touches{container};
};

TEST_F(PlaButtonStrTest, IsMadeWithItsTwoSkinsAndShowsTheUpOne) {
    EXPECT_EQ(button->idBitmapUp(), "buttonRoll_up");
    EXPECT_EQ(button->idBitmapDown(), "buttonRoll_down");
    EXPECT_EQ(button->skinUp()->textureGroup(), group);
    EXPECT_EQ(button->skinDown()->textureId(), "buttonRoll_down");
    EXPECT_EQ(shown(), "buttonRoll_up");
    EXPECT_EQ(button->getChildAt(0), button->skinUp());
    EXPECT_TRUE(button->param()->get("hasup").identical(true));
    EXPECT_TRUE(button->param()->get("hasdown").identical(true));
    EXPECT_TRUE(runtime.logLines().empty());
}

TEST_F(PlaButtonStrTest, ItsFieldsAreReadableByName) {
    EXPECT_TRUE(button->getProperty("layer").identical(DynValue(layer)));
    EXPECT_EQ(button->getProperty("idBitmapGroup").text(), group);
    EXPECT_EQ(button->getProperty("idBitmapUp").text(), "buttonRoll_up");
    EXPECT_EQ(button->getProperty("idBitmapDown").text(), "buttonRoll_down");
    EXPECT_EQ(button->getProperty("idEvent").text(), "scene");
    const DynValue descriptor = button->getProperty("elementEvent");
    EXPECT_TRUE(descriptor.get("target").identical(DynValue(container)));
    EXPECT_EQ(descriptor.get("value").text(), "parent");
    EXPECT_TRUE(button->getProperty("param").identical(DynValue(button->param())));
}

TEST_F(PlaButtonStrTest, GivenSkinNamesAndDescriptorAreKept) {
    give("plain", 10, 10);
    give("pressed", 10, 10);
    const DynValue descriptor = DynValue::bag({{"value", "self"}});
    auto other = PlaButtonStr::create(layer, "buttonRoll", group, "interface", descriptor, "plain",
                                      "pressed");
    EXPECT_EQ(other->skinUp()->textureId(), "plain");
    EXPECT_EQ(other->skinDown()->textureId(), "pressed");
    EXPECT_TRUE(other->elementEvent().identical(descriptor));
    other->dispose();
}

TEST_F(PlaButtonStrTest, APressShowsTheDownSkinUntilTheTouchEnds) {
    runtime.press(10, 10);
    EXPECT_EQ(shown(), "buttonRoll_down");
    // The skin taken off still knows the button it belongs to.
    EXPECT_TRUE(button->skinUp()->param()->get("parent").identical(DynValue(button)));
    EXPECT_EQ(button->skinUp()->parent(), nullptr);
    runtime.move(15, 12);
    EXPECT_EQ(shown(), "buttonRoll_down");
    runtime.release(15, 12);
    EXPECT_EQ(shown(), "buttonRoll_up");
    EXPECT_TRUE(button->skinDown()->param()->get("parent").identical(DynValue(button)));
}

TEST_F(PlaButtonStrTest, AReleaseAwayFromTheButtonStillBringsTheUpSkinBack) {
    runtime.press(10, 10);
    // Far outside the 40 x 20 button. The touch began on it, so its end must still swap the skin;
    // otherwise the button would go on looking pressed.
    runtime.move(300, 300);
    runtime.release(300, 300);
    EXPECT_EQ(shown(), "buttonRoll_up");
}

TEST_F(PlaButtonStrTest, ASkinChangeSwitchedOffKeepsTheSkinShown) {
    // The switches are looked up when a touch comes, so a change made after creation counts.
    button->param()->set("hasdown", false);
    runtime.press(10, 10);
    EXPECT_EQ(shown(), "buttonRoll_up");
    // A skin gets its "parent" entry when a swap takes it off, and no swap has happened here.
    EXPECT_FALSE(button->skinUp()->param()->has("parent"));
    runtime.release(10, 10);

    button->param()->set("hasdown", true);
    button->param()->set("hasup", false);
    runtime.press(10, 10);
    runtime.release(10, 10);
    EXPECT_EQ(shown(), "buttonRoll_down");
}

TEST_F(PlaButtonStrTest, TouchHandlersOnTheButtonRunBesideItsSkinChanges) {
    std::vector<std::string> calls;
    auto note = [&](std::string name) {
        // The handler notes the skin shown at the moment it runs, so the expected list proves an
        // order as well: the button has already swapped its skin when the added handler is called.
        return DynValue(makeFunction(
            [&calls, name, this](DynValue, DynValue) { calls.push_back(name + ":" + shown()); }));
    };
    Lu2StrEvent::addTouchEvents(button,
                                DynValue::bag({{"begin", note("begin")}, {"end", note("end")}}));
    runtime.press(10, 10);
    runtime.release(10, 10);
    EXPECT_THAT(calls, ElementsAre("begin:buttonRoll_down", "end:buttonRoll_up"));
}

TEST_F(PlaButtonStrTest, AppliedTexturesAreTheOnesTheRegistryHoldsNow) {
    auto up = give("buttonRoll_up", 60, 30);
    give("buttonRoll_down", 60, 30);
    EXPECT_DOUBLE_EQ(button->width(), 40);
    button->applyTextures();
    EXPECT_EQ(button->skinUp()->texture(), up->texture());
    EXPECT_DOUBLE_EQ(button->width(), 60);
    EXPECT_DOUBLE_EQ(button->skinDown()->width(), 60);
}

TEST_F(PlaButtonStrTest, MissingSkinsAreReportedAndShowTheFallback) {
    auto other = PlaButtonStr::create(layer, "nothing", group, "scene");
    EXPECT_EQ(other->skinUp()->textureId(), "nothing_up");
    EXPECT_TRUE(runtime.logContains("La Texture «nothing_up» n'existe pas"));
    EXPECT_TRUE(runtime.logContains("La Texture «nothing_down» n'existe pas"));
    other->dispose();
}

TEST_F(PlaButtonStrTest, ADisposedButtonNoLongerChangesItsSkin) {
    runtime.press(10, 10);
    runtime.release(10, 10);
    const std::weak_ptr<PlaButtonStr> watched = button;
    button->dispose();
    EXPECT_TRUE(button->layer().isUndefined());
    // The press took off the up skin and the release took off the down skin, so both had a
    // "parent" entry until the button was disposed.
    EXPECT_FALSE(button->skinUp()->param()->has("parent"));
    EXPECT_FALSE(button->skinDown()->param()->has("parent"));
    // Counted before the press, so that a subscription made by the disposed button would show as a
    // difference.
    const std::size_t before = LuEvent::lengthEvents();
    runtime.press(10, 10);
    EXPECT_EQ(shown(), "buttonRoll_up");
    EXPECT_EQ(LuEvent::lengthEvents(), before);
    runtime.release(10, 10);
    // References are given up one after the other, the container's, the pointer's and last the
    // fixture's own, so that an expired weak pointer means nothing else kept the button alive.
    container->removeChildren();
    runtime.move(300, 300); // the mouse no longer hovers over it
    button.reset();
    EXPECT_TRUE(watched.expired());
}

} // namespace
