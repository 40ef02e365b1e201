#include "display/FrameClip.h"

#include "display/AnimationClock.h"
#include "display/Sprite.h"
#include "support/PixelTextureSource.h"

#include <gtest/gtest.h>
#include <limits>

using namespace display;

namespace {

// The widths run 10, 11, 12 and so on, so a clip's width tells which frame it shows. A count of 0
// gives an empty list.
std::vector<std::shared_ptr<Texture>> frames(int count) {
    std::vector<std::shared_ptr<Texture>> textures;
    for (int index = 0; index < count; ++index) {
        textures.push_back(Texture::fromSource(PixelTextureSource::filled(10 + index, 10, 0)));
    }
    return textures;
}

TEST(FrameClipTest, ShowsItsFramesAtItsSpeed) {
    auto clip = std::make_shared<FrameClip>(frames(4), 12);
    EXPECT_EQ(clip->texture(), clip->frames()[0]);
    // Five sixtieths added one by one may miss a twelfth by a rounding error in doubles, yet the
    // clip must already have moved to frame 1.
    for (int step = 0; step < 5; ++step) { // 5 sixtieths: exactly one twelfth
        clip->advanceTime(1.0 / 60);
    }
    EXPECT_EQ(clip->currentFrame(), 1u);
    EXPECT_EQ(clip->texture(), clip->frames()[1]);
    EXPECT_DOUBLE_EQ(clip->width(), 11); // the frame's own size
    clip->advanceTime(2.0 / 12);
    EXPECT_EQ(clip->currentFrame(), 3u);
}

TEST(FrameClipTest, LoopsAndTellsOfEachPass) {
    auto clip = std::make_shared<FrameClip>(frames(3), 10);
    int completes = 0;
    clip->addListener("complete", [&](const DynValue& event) {
        EXPECT_EQ(event.get("target").objectRef(), clip);
        ++completes;
    });
    // One pass lasts 3 / 10 = 0.3 seconds, so 0.35 completes it once and leaves 0.05, still within
    // frame 0.
    clip->advanceTime(0.35); // past the end of the first pass: frame 0 again
    EXPECT_EQ(clip->currentFrame(), 0u);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(clip->isPlaying());
}

TEST(FrameClipTest, WithoutALoopStopsOnTheLastFrame) {
    auto clip = std::make_shared<FrameClip>(frames(3), 10);
    clip->setProperty("loop", false);
    int completes = 0;
    clip->addListener("complete", [&](const DynValue&) { ++completes; });
    clip->advanceTime(5);
    // The clip has stopped by now, so more time must neither move it nor send a second "complete".
    clip->advanceTime(5);
    EXPECT_EQ(clip->currentFrame(), 2u);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(completes, 1);
}

TEST(FrameClipTest, PauseStopAndChosenFrames) {
    auto clip = std::make_shared<FrameClip>(frames(4), 4);
    clip->advanceTime(0.5);
    clip->pause();
    clip->advanceTime(1);
    EXPECT_EQ(clip->currentFrame(), 2u);
    // Pausing kept frame 2, reached after 0.5 seconds at 4 frames a second; stopping also rewinds
    // to frame 0. A frame can still be chosen while stopped, and 99 is clamped to the last index,
    // 3.
    clip->stop();
    EXPECT_EQ(clip->currentFrame(), 0u);
    EXPECT_FALSE(clip->isPlaying());
    clip->setProperty("currentFrame", 3);
    EXPECT_EQ(clip->texture(), clip->frames()[3]);
    clip->setProperty("currentFrame", 99);
    EXPECT_EQ(clip->currentFrame(), 3u);
    clip->play();
    clip->setProperty("fps", 8);
    EXPECT_DOUBLE_EQ(clip->getProperty("fps").number(), 8);
    clip->setFps(0);
    EXPECT_DOUBLE_EQ(clip->fps(), 8);
    EXPECT_DOUBLE_EQ(clip->getProperty("numFrames").number(), 4);
}

TEST(FrameClipTest, SpeedsAndFramesThatAreNoFiniteNumbersAreTamed) {
    // A speed the constructor cannot use becomes 12, whereas setFps(0) on a running clip keeps the
    // speed it had.
    for (double fps : {std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN(), -3.0}) {
        auto clip = std::make_shared<FrameClip>(frames(4), fps);
        EXPECT_DOUBLE_EQ(clip->fps(), 12) << fps;
        clip->advanceTime(1.0 / 12);
        EXPECT_EQ(clip->currentFrame(), 1u) << fps;
    }
    auto clip = std::make_shared<FrameClip>(frames(4), 4);
    clip->setProperty("currentFrame", std::numeric_limits<double>::infinity());
    EXPECT_EQ(clip->currentFrame(), 3u);
    // Infinity clamps to the last frame like any index too large, but NaN has no place in the
    // order, so the current frame stays.
    clip->setProperty("currentFrame", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(clip->currentFrame(), 3u);
}

TEST(FrameClipTest, AFrameChangeAsksForARedraw) {
    auto root = std::make_shared<Sprite>();
    auto clip = std::make_shared<FrameClip>(frames(2), 10);
    root->addChild(clip);
    root->clearRedrawRequest();
    clip->advanceTime(0.01);
    EXPECT_FALSE(root->redrawRequested());
    clip->advanceTime(0.1);
    EXPECT_TRUE(root->redrawRequested());
}

TEST(FrameClipTest, AClipWithoutFramesIsHarmless) {
    auto clip = std::make_shared<FrameClip>(frames(0));
    clip->advanceTime(1);
    // There is no last index to clamp to here, and texture() must still return an object, since
    // the caller dereferences it.
    clip->setCurrentFrame(2);
    EXPECT_EQ(clip->numFrames(), 0u);
    EXPECT_TRUE(clip->texture()->isEmpty());
}

class Counter : public Animatable {
public:
    void advanceTime(double seconds) override {
        total += seconds;
        ++calls;
        // An unset std::function throws when called. The hook runs last, so the counters are up to
        // date when it changes the clock.
        if (onAdvance) {
            onAdvance();
        }
    }
    double total = 0;
    int calls = 0;
    std::function<void()> onAdvance;
};

TEST(AnimationClockTest, AdvancesWhatItHoldsAndStopsWithRemoval) {
    AnimationClock clock;
    auto first = std::make_shared<Counter>();
    auto second = std::make_shared<Counter>();
    clock.add(first);
    // Adding the same object twice holds it once; otherwise its total would grow by 1.0 in the
    // first advance.
    clock.add(first);
    clock.add(second);
    EXPECT_EQ(clock.size(), 2u);
    clock.advanceTime(0.5);
    clock.remove(*first);
    clock.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(first->total, 0.5);
    EXPECT_DOUBLE_EQ(second->total, 0.75);
    EXPECT_FALSE(clock.contains(*first));
    EXPECT_DOUBLE_EQ(clock.elapsedTime(), 0.75);
}

TEST(AnimationClockTest, ChangesDuringAnAdvanceTakeEffectAsDescribed) {
    AnimationClock clock;
    auto remover = std::make_shared<Counter>();
    auto removed = std::make_shared<Counter>();
    auto added = std::make_shared<Counter>();
    // The remover was added first, so it acts before the clock reaches the removed object, which
    // must then be skipped. The object added here has to wait for the next advance.
    remover->onAdvance = [&] {
        clock.remove(*removed);
        clock.remove(*remover); // drops the clock's reference while it runs
        clock.add(added);
    };
    clock.add(remover);
    clock.add(removed);
    clock.advanceTime(1);
    EXPECT_EQ(removed->calls, 0);
    EXPECT_EQ(added->calls, 0);
    clock.advanceTime(1);
    EXPECT_EQ(added->calls, 1);
    EXPECT_EQ(remover->calls, 1);
    EXPECT_EQ(clock.size(), 1u);
    clock.purge();
    EXPECT_EQ(clock.size(), 0u);
}

} // namespace
