#include "Main.h"
#include "platform/sdl/SdlOffscreenDisplay.h"
#include "root/Core.h"
#include "root/Def.h"
#include "root/gpu/DefStr.h"
#include "support/TestRuntime.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/bilumoStr/object/Lu2StrTextureGroup.h"
#include "vexa/lumo/core/LuEvent.h"

#include <gtest/gtest.h>

namespace {

// Boots the application from its entry object on the real data root, with every file read
// answered as soon as it is asked.
class StartUpOnRealDataTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        display = platform::SdlOffscreenDisplay::create(1280, 800, error);
        ASSERT_TRUE(display) << error;
        runtime.setGpuDisplay(&display->gpu());
        runtime.setDataRoot(ZIBBO_ASSETS_DIR);
        application = Main::launch();
        application->initClass = [this] { ++handOvers; };
    }
    void TearDown() override {
        application.reset();
        Core::reset();
        runtime.setGpuDisplay(nullptr);
    }

    // Frames with every pending read answered, until the hand-over or `limit` frames.
    int runUntilHandOver(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            runtime.releaseAllReads();
            display->deliverDecoded();
            runtime.stepFrame();
            if (handOvers > 0) {
                return frame;
            }
        }
        return -1;
    }

    TestRuntime runtime;
    std::unique_ptr<platform::SdlOffscreenDisplay> display;
    std::shared_ptr<Main> application;
    int handOvers = 0;
};

TEST_F(StartUpOnRealDataTest, HandsOverOnceTheFrameworkDataAndPicturesAreIn) {
    ASSERT_GT(runUntilHandOver(300), 0) << "the framework load never completed";
    runtime.stepFrames(30);
    runtime.releaseAllReads();
    EXPECT_EQ(handOvers, 1);
    EXPECT_FALSE(Core::listLoad());
    EXPECT_TRUE(Core::dataValues()->get("values").isBag());
    std::shared_ptr<Lu2StrTextureGroup> global = Lu2StrBitmap::getGroup("global");
    ASSERT_TRUE(global);
    EXPECT_TRUE(global->isLoad());
    for (const char* name : {"not_found", "loading_image", "loading_bar"}) {
        std::shared_ptr<Lu2StrTexture> texture = global->getTexture(name);
        ASSERT_TRUE(texture) << name;
        ASSERT_TRUE(texture->texture()) << name;
        EXPECT_GT(texture->texture()->width(), 0) << name << " was not decoded";
    }
    EXPECT_FALSE(runtime.logContains("Erreur")) << "the framework load reported a problem";
}

TEST_F(StartUpOnRealDataTest, ResumeBringsTheMusicBackAtTheNextPressOnly) {
    runUntilHandOver(300);
    runtime.deactivate();
    runtime.activate();
    runtime.deactivate();
    runtime.activate();
    EXPECT_TRUE(LuEvent::isGlobalEvent("mouseDown", "_0"));
    EXPECT_TRUE(LuEvent::isGlobalEvent("mouseDown", "_1"));
    // The first handler removes itself during the press, so the one behind it misses that
    // delivery and goes at the next press.
    runtime.press(100, 100);
    EXPECT_FALSE(LuEvent::isGlobalEvent("mouseDown", "_0"));
    EXPECT_TRUE(LuEvent::isGlobalEvent("mouseDown", "_1"));
    runtime.press(100, 100);
    EXPECT_FALSE(LuEvent::isGlobalEvent("mouseDown", "_1"));
}

} // namespace
