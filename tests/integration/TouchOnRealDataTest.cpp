/*
 * Boots the real application and feeds it two fingers to check that they are tracked, joined into
 * a pair, measured and forgotten once lifted.
 */
#include "integration/ApplicationFixture.h"
#include "vexa/lumo/ges/LuTouch.h"
#include "vexa/lumo/ges/LuTouchDouble.h"
#include "vexa/lumo/ges/LuTouchPoint.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Global touch tracking on the real application: the core switches it on before its load.
class TouchOnRealDataTest : public ApplicationFixture {};

TEST_F(TouchOnRealDataTest, FingersAreFollowedFromTheStartAndTwoMakeAMeasuredPair) {
    EXPECT_FALSE(runtime.touchPoints().enabled());
    ASSERT_GT(bootToScreen(), 0);
    ASSERT_TRUE(runtime.touchPoints().enabled());
    // Drops what the boot logged, so the final check sees only messages caused by the touches.
    runtime.clearLog();

    TestTouchPoints& fingers = runtime.touchPoints();
    fingers.begin(1, 400, 400);
    fingers.begin(2, 600, 400);
    frames(1);
    // The fingers were 200 apart on a level line. Now the second is 400 straight below the first,
    // which gives a turn of 90 degrees and a size of 400 / 200 = 2.
    fingers.move(2, 400, 800);
    frames(1);
    const std::shared_ptr<LuTouchDouble> pair = LuTouch::doubleTouch();
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->id(), "_1_2");
    EXPECT_DOUBLE_EQ(pair->rotation(), 90);
    EXPECT_DOUBLE_EQ(pair->size(), 2);

    fingers.end(1, 400, 400);
    fingers.end(2, 400, 800);
    EXPECT_EQ(LuTouch::doubleTouch(), nullptr);
    EXPECT_TRUE(LuTouch::listTouch().empty());
    EXPECT_TRUE(runtime.logLines().empty()) << runtime.logLines().front();
}

} // namespace
