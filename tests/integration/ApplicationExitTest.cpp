#include "Main.h"
#include "platform/sdl/SdlRuntime.h"
#include "root/Core.h"

#include <gtest/gtest.h>

namespace {

// The real headless runtime stopped at every frame of the load, as a user closing the window
// early would: pictures still being decoded must not outlive the display they are for.
TEST(ApplicationExitTest, AnExitAtAnyFrameOfTheLoadEndsCleanly) {
    for (long frames = 1; frames <= 14; ++frames) {
        SCOPED_TRACE(frames);
        platform::ProgramOptions options;
        options.headless = true;
        options.frames = frames;
        options.dataRoot = ZIBBO_ASSETS_DIR;
        options.logFile = "/dev/null";
        std::string error;
        std::unique_ptr<platform::SdlRuntime> runtime =
            platform::SdlRuntime::create(options, error);
        ASSERT_TRUE(runtime) << error;
        platform::setRuntime(runtime.get());
        std::shared_ptr<Main> application = Main::launch();
        EXPECT_EQ(runtime->run(), 0);
        application.reset();
        Core::reset();
        platform::setRuntime(nullptr);
        runtime.reset();
    }
}

} // namespace
