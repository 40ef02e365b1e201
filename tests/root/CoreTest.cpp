/*
 * Checks the application core from start-up to hand-over, and its pause, resume and connectivity
 * calls. `SetUp` runs `Core::init`, which makes a tracker for four entries; the GPU root, the
 * framework load and the completion of "gpu" follow when posted work runs. Once all four entries
 * are complete the core calls `initClass`, replaced here by a counter. The tests step through this
 * chain by choosing when posted work, file reads and frames run.
 */
#include "root/Core.h"

#include "Main.h"
#include "plug/load/PlaLoadList.h"
#include "root/Def.h"
#include "root/Too.h"
#include "root/gpu/CoreStr.h"
#include "root/gpu/DefStr.h"
#include "root/object/PlaScreenValue.h"
#include "support/TestRuntime.h"
#include "vexa/bilumo/net/Lu2Social.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/media/LuAudio.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>

namespace {

class CoreTest : public testing::Test {
protected:
    void SetUp() override {
        main->initClass = [this] { ++handOvers; };
        Core::init(runtime.stage(), main);
    }
    void TearDown() override { Core::reset(); }

    TestRuntime runtime;
    std::shared_ptr<Main> main = std::make_shared<Main>();
    int handOvers = 0;
};

TEST_F(CoreTest, HandsOverExactlyOnceWhateverTheOrderOfTheFourEntries) {
    std::array<std::string, 4> entries{"global", "values", "gpu", "gpuImage"};
    // `next_permutation` ends at the last order in sorting sequence, so it has to begin with the
    // first one to go through all 24.
    std::sort(entries.begin(), entries.end());
    do {
        handOvers = 0;
        // A new start for each order, as the previous round dropped its tracker. No posted work is
        // run in this loop, so the four entries are completed by the test alone.
        Core::init(runtime.stage(), main);
        // Held here as well, so that the tracker outlives the core's own reference and can take
        // the late completion.
        std::shared_ptr<PlaLoadList> tracker = Core::listLoad();
        ASSERT_TRUE(tracker);
        for (std::size_t index = 0; index < entries.size(); ++index) {
            EXPECT_EQ(handOvers, 0) << "before " << entries[index];
            tracker->completeLoad(entries[index]);
        }
        EXPECT_EQ(handOvers, 1);
        EXPECT_FALSE(Core::listLoad()) << "the tracker is dropped at the hand-over";
        // A completion still under way reaches the old tracker harmlessly.
        tracker->completeLoad("gpuImage");
        EXPECT_EQ(handOvers, 1);
    } while (std::next_permutation(entries.begin(), entries.end()));
}

TEST_F(CoreTest, GlobalPointerAndFrameEventsReachHandlersAfterStartUp) {
    int frames = 0;
    int presses = 0;
    LuEvent::addGlobalEvent(DynValue(makeFunction([&] { ++frames; })), "enterFrame");
    LuEvent::addGlobalEvent(DynValue(makeFunction([&] { ++presses; })), "mouseDown");
    runtime.stepFrames(3);
    runtime.press(10, 10);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(presses, 1);
}

TEST_F(CoreTest, FrameworkLoadReadsTheIndexAndTheValueFileOfTheDataRoot) {
    runtime.setDataRoot(ZIBBO_ASSETS_DIR);
    // Called directly rather than through posted work, so the GPU root is not made and "gpu" stays
    // open.
    Core::load();
    runtime.releaseAllReads();
    std::shared_ptr<PlaLoadList> tracker = Core::listLoad();
    ASSERT_TRUE(tracker);
    EXPECT_EQ(tracker->getList("global").number(), 100);
    EXPECT_EQ(tracker->getList("values").number(), 100);
    const DynValue values = Core::dataValues()->get("values");
    ASSERT_TRUE(values.isBag());
    EXPECT_TRUE(values.asBag().has("text"));
    EXPECT_TRUE(values.get("list").isList());
    EXPECT_EQ(handOvers, 0) << "gpu and gpuImage are still to come";
}

TEST_F(CoreTest, TheGpuRootIsMadeInADeliveryOfItsOwnAndStartsTheFrameworkLoad) {
    EXPECT_FALSE(DefStr::STAGE_ROOT) << "not inside init";
    runtime.runPosted();
    ASSERT_TRUE(DefStr::STAGE_ROOT);
    ASSERT_EQ(DefStr::STAGE_ROOT->numChildren(), 2u);
    EXPECT_EQ(DefStr::STAGE_ROOT->getChildAt(0), DefStr::STAGE_BACK);
    EXPECT_EQ(DefStr::STAGE_ROOT->getChildAt(1), DefStr::ROOT);
    EXPECT_EQ(DefStr::STAGE_ROOT->scaleX(), Def::SCREEN->ratio());
    EXPECT_EQ(Lu2StrBitmap::textureService(), DefStr::ASSETS);
    EXPECT_TRUE(DefStr::GPU_DISPLAY->isStarted());
    EXPECT_EQ(Core::listLoad()->getList("gpu").number(), 100);
    // The test never calls `Core::load` itself; a waiting read of the global file shows that
    // making the root started it.
    const std::vector<std::string> reads = runtime.pendingReads();
    EXPECT_NE(std::find(reads.begin(), reads.end(), "global/data/global.xml"), reads.end());
}

TEST_F(CoreTest, StartUpFixesTheStageAndTheDefinitions) {
    EXPECT_EQ(Def::STAGE, runtime.stage());
    EXPECT_EQ(Def::MAIN, main);
    EXPECT_EQ(Def::FRAME_RATE, 60);
    EXPECT_TRUE(Def::IS_MOBILE);
    EXPECT_EQ(runtime.stage()->getProperty("scaleMode").text(), "noScale");
    ASSERT_TRUE(Def::SCREEN);
    EXPECT_EQ(Def::SCREEN->ratio(), 1);
    EXPECT_TRUE(Core::dataValues());
}

TEST_F(CoreTest, PauseSlowsTheFramesAndResumeRestoresTheRateReadAtStartUp) {
    // A rate that differs from both the 60 of start-up and the 4 of the pause, so the later check
    // tells which one resume restores.
    runtime.stage()->setFrameRate(30);
    runtime.deactivate();
    EXPECT_EQ(runtime.stage()->frameRate(), 4);
    EXPECT_EQ(LuAudio::volume(), 0);
    runtime.activate();
    EXPECT_EQ(runtime.stage()->frameRate(), 60);
    EXPECT_EQ(LuAudio::volume(), 100);
}

TEST_F(CoreTest, PauseSilencesEveryChannelAndStopsTheMusicWhichComesBackOnlyAtATouch) {
    LuAudio::addGroup(
        "music", {},
        DynValue::bag({{"fadeIn", 10}, {"fadeOut", 10}, {"unity", 1}, {"loop", "inf"}}));
    ASSERT_TRUE(LuAudio::add("theme", "music", "theme.mp3"));
    ASSERT_TRUE(LuAudio::add("click", "sound", "click.mp3"));
    runtime.audio().reportLoad("theme.mp3", 1, 1);
    runtime.audio().reportLoad("click.mp3", 1, 1);
    Too::playMusic("theme");
    LuAudio::play("click", "sound");
    // Ten frames complete the fade-in of the group, which brings the music to full volume.
    runtime.stepFrames(10);
    ASSERT_EQ(runtime.audio().channels()[0].volume, 1);

    runtime.deactivate();
    // The master volume is down at once, while the music channel is still fading and has yet to
    // stop.
    EXPECT_EQ(runtime.audio().channels()[0].volume, 0);
    EXPECT_EQ(runtime.audio().channels()[1].volume, 0) << "every channel follows the master";
    EXPECT_EQ(LuAudio::numberFadeOut(), 1u) << "the music fades out";
    runtime.stepFrames(10);
    // Channel numbers start at 1, so 2 is the click, `channels()[1]`. It goes on playing in
    // silence and gets its volume back at resume.
    EXPECT_EQ(runtime.audio().playing(), std::vector<int>{2});

    runtime.activate();
    EXPECT_EQ(runtime.audio().channels()[1].volume, 1);
    runtime.stepFrames(3);
    EXPECT_EQ(runtime.audio().channels().size(), 2u) << "no music before a touch";
    runtime.press(10, 10);
    // The music comes back on a new channel; the stopped one is not used again.
    ASSERT_EQ(runtime.audio().channels().size(), 3u);
    EXPECT_EQ(runtime.audio().channels()[2].path, "theme.mp3");
    runtime.release(10, 10);
    runtime.press(10, 10);
    EXPECT_EQ(runtime.audio().channels().size(), 3u) << "once";
}

TEST_F(CoreTest, PauseAndResumeReachTheApplicationCoreOnceItIsSet) {
    auto core = std::make_shared<PlainObject>("ZZZCore");
    std::vector<std::string> calls;
    core->setProperty("onPause", DynValue(makeFunction([&] { calls.push_back("pause"); })));
    core->setProperty("onResume", DynValue(makeFunction([&] { calls.push_back("resume"); })));
    core->setProperty("onResumeByConnection", DynValue(makeFunction([&](DynValue state) {
                          calls.push_back("connection " + state.text());
                      })));
    // No application core is set yet, so this pause reaches none of the calls, and setting the
    // core later does not repeat it.
    runtime.deactivate();
    EXPECT_TRUE(calls.empty());
    Def::CURRENT_CORE = core;
    runtime.activate();
    Core::onResumeByConnection(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"resume", "connection true"}));
}

TEST_F(CoreTest, ConnectivityBeforeTheCoreReachesOnlyTheSocialFlag) {
    // Without an application core the call still has to pass, as the start-up's monitor can report
    // before the hand-over.
    Core::onResumeByConnection(true);
    EXPECT_TRUE(Lu2Social::connexion());
    Core::onResumeByConnection(false);
    EXPECT_FALSE(Lu2Social::connexion());
}

} // namespace
