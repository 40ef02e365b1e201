#include "Main.h"
#include "platform/sdl/SdlOffscreenDisplay.h"
#include "plug/Tes.h"
#include "root/Core.h"
#include "root/Def.h"
#include "root/gpu/DefStr.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuCore.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Boot {
    std::vector<std::string> log;
    // What holds the runtime: its stage, and the display engine made on it.
    std::weak_ptr<platform::Stage> stage;
    std::weak_ptr<display::DisplayEngine> engine;
    std::weak_ptr<Main> application;
    bool displayed = false; // the display's root was made
};

// Boots the application on the real data for a fixed number of frames, every read answered
// at once and the start-up's traces in the debug log, then resets the statics and lets the
// runtime go.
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
    Tes::setTracesToLog(true);
    std::shared_ptr<Main> application = Main::launch();
    for (int frame = 0; frame < 120; ++frame) {
        runtime.releaseAllReads();
        display->deliverDecoded();
        runtime.stepFrame();
    }
    Boot boot{runtime.logLines(), runtime.stage(), DefStr::GPU_DISPLAY, application,
              DefStr::GPU_DISPLAY && DefStr::GPU_DISPLAY->root()};
    application.reset();
    Core::reset();
    runtime.setGpuDisplay(nullptr);
    return boot;
}

void expectNothingHeld(const Boot& boot) {
    EXPECT_TRUE(boot.stage.expired()) << "a static still holds the runtime's stage";
    EXPECT_TRUE(boot.engine.expired()) << "a static still holds the display made on the runtime";
    EXPECT_TRUE(boot.application.expired()) << "a static still holds the application";
    EXPECT_FALSE(LuCore::stage());
    EXPECT_EQ(Def::FRAME_RATE, 0);
    EXPECT_FALSE(Def::IS_GPU);
}

TEST(BootAgainOnRealDataTest, ASecondBootAfterAResetLogsTheSameAndHoldsNothingOfTheFirst) {
    const Boot first = bootAndReset();
    expectNothingHeld(first);
    ASSERT_TRUE(first.displayed);
    // The start-up traces its steps: a log to compare, not an empty one.
    ASSERT_GT(first.log.size(), 10u);

    // What the first boot left behind (handlers, texture groups, layers, texts, a language)
    // would change the second's traces or add reports to them.
    const Boot second = bootAndReset();
    expectNothingHeld(second);
    for (std::size_t line = 0; line < std::max(first.log.size(), second.log.size()); ++line) {
        const std::string firstLine = line < first.log.size() ? first.log[line] : "(none)";
        const std::string secondLine = line < second.log.size() ? second.log[line] : "(none)";
        ASSERT_EQ(secondLine, firstLine) << "the logs part at line " << line + 1;
    }
}

} // namespace
