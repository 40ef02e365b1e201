#include "support/RealRuntimeRun.h"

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
        EXPECT_EQ(runOnRealRuntime(options), 0);
    }
}

} // namespace
