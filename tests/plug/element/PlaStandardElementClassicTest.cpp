/*
 * Drives PlaStandardElement's splash and loader on the classic display, where each is defined by a
 * function that builds the display object. The tests hand such a maker to applySplash or
 * applyLoader, with back as the parent, then look at back's children and at the progress clip's
 * current frame. Progress arrives directly through displaySplashLoadProgress, or from the tracker
 * when one of its entries completes. The elements are reached through static calls, so the
 * destructor resets Core after each test.
 */
#include "display/Quad.h"
#include "plug/element/PlaClip.h"
#include "plug/element/PlaStandardElement.h"
#include "plug/load/PlaLoadList.h"
#include "root/Core.h"
#include "root/Def.h"
#include "root/object/PlaChild.h"
#include "root/object/PlaScreenValue.h"
#include "root/process/PlaLayerManager.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/media/LuImage.h"

#include <gtest/gtest.h>

namespace {

constexpr int FRAMES = 10;

// The classic display on a screen of 1280 x 800: a splash made of a backdrop and a clip of ten
// frames named "progress", and a loader element, both given as makers of elements.
class PlaStandardElementClassicTest : public testing::Test {
protected:
    PlaStandardElementClassicTest() {
        Def::IS_GPU = false;
        // The expected positions come from this size: half of 1280 x 800 is 640, 400.
        Def::SCREEN = std::make_shared<PlaScreenValue>(1280, 800, 1, 13, 1280, true);
        layer = PlaLayerManager::addLayer("splash", "scene");
        dyn::List frames;
        // Each image makes a one-step frame, so the clip has exactly 10 frames. Only frame numbers
        // are checked, and no picture file is provided.
        for (int frame = 1; frame <= FRAMES; ++frame) {
            const std::string image = "bar" + std::to_string(frame);
            LuImage::add(image, "splash", image + ".png");
            frames.push_back(DynValue::bag({{"image", image}, {"group", "splash"}}));
        }
        progress = std::make_shared<PlaClip>(layer, "progressClip");
        progress->setName("progress");
        progress->addAnimation("fill", frames);
    }
    ~PlaStandardElementClassicTest() override { Core::reset(); }

    // A maker of the splash: a backdrop with the progress clip above it.
    DynValue splashMaker(bool withClip = true) {
        // withClip is captured by value because the maker runs after this function has returned.
        // Each call makes a new sprite but puts the same clip in it, so tests can follow the clip
        // through the fixture.
        return DynValue(makeFunction([this, withClip] {
            auto splash = std::make_shared<display::Sprite>();
            splash->addChild(std::make_shared<display::Quad>(200, 100, 0x336699));
            if (withClip) {
                splash->addChild(progress);
            }
            return DynValue(splash);
        }));
    }

    static DynValue loaderMaker() {
        return DynValue(makeFunction(
            [] { return DynValue(std::make_shared<display::Quad>(50, 20, 0xFFFFFF)); }));
    }

    TestRuntime runtime;
    std::shared_ptr<display::Sprite> back = std::make_shared<display::Sprite>();
    std::shared_ptr<PlaLayer> layer;
    std::shared_ptr<PlaClip> progress;
    // With two entries, completing one of them is 50 %.
    std::shared_ptr<PlaLoadList> tracker = std::make_shared<PlaLoadList>(
        "TEST", DynValue::list(), std::initializer_list<std::string_view>{"a", "b"});
};

TEST_F(PlaStandardElementClassicTest, TheSplashStandsInTheMiddleWithItsClipOnTheFirstFrame) {
    // The clip is moved off its first frame beforehand; otherwise the last check would pass even
    // if applySplash left the clip alone.
    progress->gotoAndStop(5);
    PlaStandardElement::applySplash(splashMaker(), back, tracker);
    const auto splash = PlaStandardElement::splash()->target().as<display::Sprite>();
    ASSERT_TRUE(splash);
    EXPECT_EQ(back->getChildAt(0), splash);
    EXPECT_TRUE(PlaStandardElement::splash()->parent().identical(DynValue(back)));
    // The splash's origin goes to the middle of the screen; its 200 x 100 backdrop is not
    // subtracted. A maker that wants its content centred has to arrange it around 0, 0.
    EXPECT_DOUBLE_EQ(splash->x(), 640);
    EXPECT_DOUBLE_EQ(splash->y(), 400);
    EXPECT_EQ(progress->currentFrame(), 1);
}

TEST_F(PlaStandardElementClassicTest, ProgressMovesTheClipThroughItsFrames) {
    PlaStandardElement::applySplash(splashMaker(), back, tracker);
    // (frames + 1) x value / 100 + 1, rounded, and no further than the last frame.
    const std::vector<std::pair<double, long long>> cases = {{0, 1},  {10, 2},  {30, 4},
                                                             {50, 7}, {80, 10}, {100, 10}};
    // At 30 the result is 11 x 0.3 + 1 = 4.3, so frame 4; at 50 it is 6.5, which rounds up to 7.
    // At 100 it is 12, held at frame 10.
    for (const auto& [value, frame] : cases) {
        PlaStandardElement::displaySplashLoadProgress(value);
        EXPECT_EQ(progress->currentFrame(), frame) << value;
    }
    // The clip stands on frame 10 after the loop, so reaching 7 also shows that progress may move
    // it backwards.
    tracker->completeLoad("a");
    EXPECT_EQ(progress->currentFrame(), 7) << "the tracker's 50 % reaches the clip";
}

TEST_F(PlaStandardElementClassicTest, RemovingTheSplashTakesItAwayAndForgetsIt) {
    PlaStandardElement::applySplash(splashMaker(), back, tracker);
    // Removal clears both target and parent, and later progress then finds no splash to act on.
    // The clip keeps the frame 1 that applySplash gave it.
    PlaStandardElement::removeSplash();
    EXPECT_TRUE(back->children().empty());
    EXPECT_TRUE(PlaStandardElement::splash()->target().isUndefined());
    EXPECT_TRUE(PlaStandardElement::splash()->parent().isUndefined());
    PlaStandardElement::displaySplashLoadProgress(50);
    EXPECT_EQ(progress->currentFrame(), 1) << "a forgotten splash moves nothing";
}

TEST_F(PlaStandardElementClassicTest, ASplashWithoutProgressClipTakesProgressQuietly) {
    // The clip exists in the fixture but is not part of this splash, so its frame must not change.
    PlaStandardElement::applySplash(splashMaker(false), back, tracker);
    PlaStandardElement::displaySplashLoadProgress(50);
    EXPECT_EQ(back->numChildren(), 1u);
    EXPECT_EQ(progress->currentFrame(), 1);
}

TEST_F(PlaStandardElementClassicTest, TheLoaderShowsInItsParentOnceAndHides) {
    // applyLoader makes and places the element but does not attach it; only showLoader adds it to
    // back.
    PlaStandardElement::applyLoader(loaderMaker(), back);
    const auto loader = PlaStandardElement::loader()->target().as<display::Quad>();
    ASSERT_TRUE(loader);
    EXPECT_TRUE(back->children().empty()) << "made, not shown";
    EXPECT_DOUBLE_EQ(loader->x(), 640);
    EXPECT_DOUBLE_EQ(loader->y(), 400);
    // Repeated calls must not add or remove twice, since callers may ask for the loader while it
    // is already in the wanted state.
    PlaStandardElement::showLoader();
    PlaStandardElement::showLoader();
    EXPECT_EQ(back->numChildren(), 1u);
    EXPECT_EQ(back->getChildAt(0), loader);
    PlaStandardElement::showLoader(false);
    PlaStandardElement::showLoader(false);
    EXPECT_TRUE(back->children().empty());
    // The loader is shown again first, so that the empty parent afterwards is the work of
    // removeLoader.
    PlaStandardElement::showLoader();
    PlaStandardElement::removeLoader();
    EXPECT_TRUE(back->children().empty());
    EXPECT_TRUE(PlaStandardElement::loader()->target().isUndefined());
}

} // namespace
