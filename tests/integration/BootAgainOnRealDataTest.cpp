#include "Main.h"
#include "platform/sdl/SdlOffscreenDisplay.h"
#include "root/Core.h"
#include "root/Def.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuCore.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Boot {
    std::vector<std::string> log;
    std::weak_ptr<platform::Stage> stage;
};

// Boots the application on the real data for a fixed number of frames, every read answered
// at once, then resets the statics and lets the runtime go.
Boot bootAndReset() {
    TestRuntime runtime;
    std::string error;
    const std::unique_ptr<platform::SdlOffscreenDisplay> display =
        platform::SdlOffscreenDisplay::create(1280, 800, error);
    EXPECT_TRUE(display) << error;
    if (!display) {
        return {};
    }
    runtime.setGpuDisplay(&display->gpu());
    runtime.setDataRoot(ZIBBO_ASSETS_DIR);
    std::shared_ptr<Main> application = Main::launch();
    for (int frame = 0; frame < 120; ++frame) {
        runtime.releaseAllReads();
        display->deliverDecoded();
        runtime.stepFrame();
    }
    Boot boot{runtime.logLines(), runtime.stage()};
    application.reset();
    Core::reset();
    runtime.setGpuDisplay(nullptr);
    return boot;
}

TEST(BootAgainOnRealDataTest, ASecondBootAfterAResetLogsTheSameAndHoldsNothingOfTheFirst) {
    const Boot first = bootAndReset();
    EXPECT_TRUE(first.stage.expired()) << "a static still holds the first runtime's stage";
    EXPECT_FALSE(LuCore::stage());
    EXPECT_EQ(Def::FRAME_RATE, 0);
    EXPECT_FALSE(Def::IS_GPU);

    // What the first boot left behind (handlers, texture groups, layers) would show in the
    // second as reports: a clean boot writes nothing to the debug log.
    const Boot second = bootAndReset();
    EXPECT_EQ(second.log, first.log);
    EXPECT_TRUE(second.stage.expired());
}

} // namespace
