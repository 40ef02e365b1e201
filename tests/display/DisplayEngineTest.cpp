/*
 * Checks the engine that owns the stage: when it makes its root, when it draws a frame, how the
 * viewport places the tree and how pointer events reach it. The tests run on a simulated runtime,
 * where posted work, file reads and frames advance only when a test asks. The usual order is to
 * make the engine, run the posted work so that the root exists, fill the root, start the engine
 * and step frames. The number of trees drawn and the contents of the last one then show what the
 * engine did.
 */
#include "display/DisplayEngine.h"

#include "display/FontRegistry.h"
#include "display/FrameClip.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/RenderTexture.h"
#include "display/TextField.h"
#include "display/TextureService.h"
#include "display/TouchEvent.h"
#include "support/FontDescription.h"
#include "support/PixelTextureSource.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

using namespace display;

namespace {

class DisplayEngineTest : public testing::Test {
protected:
    TestRuntime runtime;
};

// The root is made by posted work and not in the constructor, so the factory can already use the
// finished engine. A listener added inside the factory still hears the event, because it is sent
// after the factory has run.
TEST_F(DisplayEngineTest, MakesTheRootLaterAndThenTellsItsListeners) {
    std::shared_ptr<DisplayEngine> engine;
    bool constructedWithEngine = false;
    std::vector<std::string> heard;
    engine = std::make_shared<DisplayEngine>(
        runtime.displayHost(),
        [&] {
            constructedWithEngine = engine != nullptr;
            engine->addListener("rootCreated", [&](const DynValue& event) {
                heard.push_back(event.get("type").text());
            });
            auto root = std::make_shared<Sprite>();
            root->setName("root");
            return root;
        },
        Rectangle{0, 0, 1280, 800});
    EXPECT_EQ(engine->root(), nullptr);
    runtime.runPosted();
    ASSERT_NE(engine->root(), nullptr);
    EXPECT_TRUE(constructedWithEngine);
    EXPECT_EQ(heard, (std::vector<std::string>{"rootCreated"}));
    EXPECT_EQ(engine->root()->parent(), &engine->stage());
}

// Without a factory the engine makes a root of its own, used here as a Sprite. The count rises for
// the first frame after the start, for a moved quad and for a lost context, and stays put over
// idle frames.
TEST_F(DisplayEngineTest, DrawsOnlyFramesInWhichSomethingChanged) {
    auto engine =
        std::make_shared<DisplayEngine>(runtime.displayHost(), nullptr, Rectangle{0, 0, 200, 100});
    runtime.runPosted();
    auto root = std::static_pointer_cast<Sprite>(engine->root());
    auto quad = std::make_shared<Quad>(10, 10);
    root->addChild(quad);
    runtime.stepFrame();
    EXPECT_EQ(runtime.gpu().treesDrawn(), 0); // not started
    engine->start();
    runtime.stepFrame();
    EXPECT_EQ(runtime.gpu().treesDrawn(), 1);
    runtime.stepFrames(3);
    EXPECT_EQ(runtime.gpu().treesDrawn(), 1);
    quad->setX(5);
    runtime.stepFrame();
    EXPECT_EQ(runtime.gpu().treesDrawn(), 2);
    EXPECT_EQ(runtime.gpu().lastTree().boundsOf(0), (Rectangle{5, 0, 10, 10}));
    runtime.gpu().loseContext();
    runtime.stepFrame();
    EXPECT_EQ(runtime.gpu().treesDrawn(), 3);
    // A forced render draws even though nothing changed and accounts for the fourth tree; the
    // unforced one finds nothing to do and returns false.
    EXPECT_TRUE(engine->render(true));
    EXPECT_FALSE(engine->render(false));
    engine->stop();
    // A change made after the stop must not be drawn, so the count stays at 4.
    quad->setX(6);
    runtime.stepFrame();
    EXPECT_EQ(runtime.gpu().treesDrawn(), 4);
}

// Drawing into the texture changes no object of the tree, yet the image showing it must be drawn
// again. The two frames after the count was taken may add just one tree between them.
TEST_F(DisplayEngineTest, ANewContentInARenderTextureIsDrawn) {
    auto engine =
        std::make_shared<DisplayEngine>(runtime.displayHost(), nullptr, Rectangle{0, 0, 200, 100});
    runtime.runPosted();
    std::shared_ptr<RenderTexture> texture = RenderTexture::create(runtime.gpu(), 8, 8);
    std::static_pointer_cast<Sprite>(engine->root())->addChild(std::make_shared<Image>(texture));
    engine->start();
    runtime.stepFrame();
    const int drawn = runtime.gpu().treesDrawn();
    runtime.stepFrame();
    texture->draw(Quad(2, 2));
    runtime.stepFrame();
    EXPECT_EQ(runtime.gpu().treesDrawn(), drawn + 1);
}

TEST_F(DisplayEngineTest, PixelsGivenBackAfterALostContextAreDrawn) {
    runtime.addFile("a.png", TestGpuDisplay::pictureBytes(4, 4, 0xFF0000FF));
    TextureService service(runtime.displayHost());
    service.enqueue("a.png", "a");
    // Reads are held back by the runtime, so the texture is there only once they are released and
    // the posted work has run.
    service.loadQueue({});
    runtime.releaseAllReads();
    runtime.runPosted();
    auto engine =
        std::make_shared<DisplayEngine>(runtime.displayHost(), nullptr, Rectangle{0, 0, 200, 100});
    runtime.runPosted();
    std::static_pointer_cast<Sprite>(engine->root())
        ->addChild(std::make_shared<Image>(service.getTexture("a")));
    engine->start();
    runtime.stepFrame();
    runtime.gpu().loseContext();
    runtime.stepFrame(); // drawn while the pixels are still being read again
    const int drawn = runtime.gpu().treesDrawn();
    // Ends the second read of the file, which brings the pixels back without touching the tree.
    // That alone must cause one more drawing, and the frame after it none.
    runtime.releaseAllReads();
    runtime.runPosted();
    ASSERT_FALSE(service.getTexture("a")->source()->pixelsLost());
    runtime.stepFrame();
    EXPECT_EQ(runtime.gpu().treesDrawn(), drawn + 1);
    runtime.stepFrame();
    EXPECT_EQ(runtime.gpu().treesDrawn(), drawn + 1);
}

// The image stays in the tree; disposing its texture must by itself lead to a new drawing, or the
// old picture would remain visible.
TEST_F(DisplayEngineTest, AShownTextureFreedIsNoLongerOnTheScreen) {
    auto engine =
        std::make_shared<DisplayEngine>(runtime.displayHost(), nullptr, Rectangle{0, 0, 200, 100});
    runtime.runPosted();
    std::shared_ptr<Texture> texture = Texture::fromSource(PixelTextureSource::filled(4, 4, 0));
    std::static_pointer_cast<Sprite>(engine->root())->addChild(std::make_shared<Image>(texture));
    engine->start();
    runtime.stepFrame();
    ASSERT_EQ(runtime.gpu().lastTree().drawn().size(), 1u);
    texture->dispose();
    runtime.stepFrame();
    EXPECT_TRUE(runtime.gpu().lastTree().drawn().empty());
}

// A text whose font is not registered draws nothing, and the field has to notice the later
// registration by itself. The two drawn items are the glyphs A and V.
TEST_F(DisplayEngineTest, AFontRegisteredAfterItsTextWasDrawnIsDrawn) {
    auto engine =
        std::make_shared<DisplayEngine>(runtime.displayHost(), nullptr, Rectangle{0, 0, 200, 100});
    runtime.runPosted();
    std::static_pointer_cast<Sprite>(engine->root())
        ->addChild(std::make_shared<TextField>(100, 20, "AV", "arriving", 10));
    engine->start();
    runtime.stepFrame();
    EXPECT_TRUE(runtime.gpu().lastTree().drawn().empty());
    FontRegistry::registerFont(
        "arriving", BitmapFont::create(Texture::fromSource(PixelTextureSource::filled(64, 32, 0)),
                                       fontDescription()));
    runtime.stepFrame();
    // The registry is reached through static calls and outlives the test, so the font is taken out
    // again here. The check below reads the tree already recorded.
    FontRegistry::unregisterFont("arriving");
    EXPECT_EQ(runtime.gpu().lastTree().drawn().size(), 2u);
}

// The quad at 0 lands on the viewport's corner, 100 and 50. The one at 500 would start at 600,
// beyond the right edge at 300, and is not drawn at all.
TEST_F(DisplayEngineTest, TheViewportPlacesAndClipsTheTree) {
    auto engine = std::make_shared<DisplayEngine>(runtime.displayHost(), nullptr,
                                                  Rectangle{100, 50, 200, 100});
    runtime.runPosted();
    auto root = std::static_pointer_cast<Sprite>(engine->root());
    auto inside = std::make_shared<Quad>(10, 10);
    auto outside = std::make_shared<Quad>(10, 10);
    outside->setX(500);
    root->addChild(inside);
    root->addChild(outside);
    engine->start();
    runtime.stepFrame();
    ASSERT_EQ(runtime.gpu().lastTree().drawn().size(), 1u);
    EXPECT_EQ(runtime.gpu().lastTree().boundsOf(0), (Rectangle{100, 50, 10, 10}));
    EXPECT_EQ(runtime.gpu().lastTree().drawn()[0].clip, (Rectangle{100, 50, 200, 100}));
}

// The stage position goes through the viewport's offset and the root's scale: (115 - 100) / 2 =
// 7.5, inside the 10 wide button. Without the scale it would be 15 and miss.
TEST_F(DisplayEngineTest, StagePointerEventsBecomeTouchesOnTheTree) {
    auto engine = std::make_shared<DisplayEngine>(runtime.displayHost(), nullptr,
                                                  Rectangle{100, 0, 200, 100});
    runtime.runPosted();
    auto root = std::static_pointer_cast<Sprite>(engine->root());
    root->setScaleX(2);
    auto button = std::make_shared<Quad>(10, 10);
    root->addChild(button);
    std::vector<std::string> phases;
    button->addListener("touch", [&](const DynValue& value) {
        auto touch = value.as<TouchEvent>()->getTouch(*button);
        // The event can arrive without a touch on the button itself, which is recorded as "-".
        phases.emplace_back(touch ? touchPhaseName(touch->phase()) : "-");
    });
    runtime.press(115, 5); // root x 7.5
    runtime.release(115, 5);
    runtime.press(50, 5); // left of the viewport
    // The press outside the viewport must not show up as a second "began".
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended", "hover"}));
}

// With 60 pictures at 60 a second, each stepped frame advances the clip by one. The two frames
// before the start are not made up for later, so ten more give 10 and not 12.
TEST_F(DisplayEngineTest, TheClockMovesWithTheFramesOnceStarted) {
    auto engine =
        std::make_shared<DisplayEngine>(runtime.displayHost(), nullptr, Rectangle{0, 0, 100, 100});
    runtime.runPosted();
    std::vector<std::shared_ptr<Texture>> frames;
    for (int index = 0; index < 60; ++index) {
        frames.push_back(Texture::fromSource(PixelTextureSource::filled(2, 2, 0)));
    }
    auto clip = std::make_shared<FrameClip>(frames, 60);
    engine->clock().add(clip);
    runtime.stepFrames(2);
    EXPECT_EQ(clip->currentFrame(), 0u);
    engine->start();
    runtime.stepFrames(10);
    EXPECT_EQ(clip->currentFrame(), 10u);
}

// The root's making is still pending when the engine goes, so running the posted work must neither
// call the factory nor touch the dead engine. The stepped frame checks the same for the started
// frame loop.
TEST_F(DisplayEngineTest, AnEngineGoneBeforeItsRootIsMadeMakesNone) {
    int made = 0;
    {
        DisplayEngine engine(
            runtime.displayHost(),
            [&] {
                ++made;
                return std::make_shared<Sprite>();
            },
            Rectangle{0, 0, 10, 10});
        engine.start();
    }
    runtime.runPosted();
    runtime.stepFrame();
    EXPECT_EQ(made, 0);
}

// Making a second engine replaces the current one, and the going of the older must not clear it.
// The first check relies on other tests leaving no engine alive.
TEST_F(DisplayEngineTest, TheCurrentEngineIsTheOneMadeLastWhileItIsThere) {
    EXPECT_EQ(DisplayEngine::current(), nullptr);
    auto first =
        std::make_shared<DisplayEngine>(runtime.displayHost(), nullptr, Rectangle{0, 0, 10, 10});
    EXPECT_EQ(DisplayEngine::current(), first.get());
    auto second =
        std::make_shared<DisplayEngine>(runtime.displayHost(), nullptr, Rectangle{0, 0, 10, 10});
    EXPECT_EQ(DisplayEngine::current(), second.get());
    first.reset();
    EXPECT_EQ(DisplayEngine::current(), second.get());
    second.reset();
    EXPECT_EQ(DisplayEngine::current(), nullptr);
}

} // namespace
