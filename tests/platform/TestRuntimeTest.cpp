/*
 * Checks that a frame step sends "enterFrame" first and then calls the screen's draw call, when
 * one is set.
 */
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

TEST(TestRuntimeTest, StepFrameCallsTheDrawCallAfterTheFrameEvent) {
    TestRuntime runtime;
    std::vector<std::string> order;
    runtime.stage()->addListener("enterFrame", [&](const DynValue&) { order.push_back("frame"); });
    runtime.stepFrame();
    runtime.screen().setDrawCall([&](bool) {
        order.push_back("draw");
        return true;
    });
    runtime.stepFrames(2);
    // Without a draw call the last step adds only "frame".
    runtime.screen().setDrawCall(nullptr);
    runtime.stepFrame();
    EXPECT_EQ(order,
              (std::vector<std::string>{"frame", "frame", "draw", "frame", "draw", "frame"}));
}

} // namespace
