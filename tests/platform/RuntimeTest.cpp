/*
 * Checks that asking for the runtime with none installed ends the process with a message.
 */
#include "platform/Runtime.h"

#include <gtest/gtest.h>

namespace {

TEST(RuntimeDeathTest, AskingForTheRuntimeBeforeOneIsInstalledFailsWithAMessage) {
    // This style runs the dying part in a freshly started process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_FALSE(platform::hasRuntime());
    EXPECT_DEATH(platform::runtime(), "the runtime was asked for before one was installed");
}

} // namespace
