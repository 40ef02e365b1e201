/*
 * Checks that a tap in a window of another shape than the stage reaches the button drawn under it.
 * The test works out by hand where the roll button's centre appears in the window. It taps that
 * point unconverted and misses, then converts it with WindowFit and starts all three rolls.
 */
#include "appRun_ZZZ/ZZZScene.h"
#include "integration/ApplicationFixture.h"
#include "platform/WindowFit.h"
#include "plug/gpu/element/PlaButtonStr.h"

#include <gtest/gtest.h>

namespace {

class ResizedWindowTest : public ApplicationFixture {
protected:
    void SetUp() override { ASSERT_GT(bootToScreen(), 0); }
};

TEST_F(ResizedWindowTest, ATapAtTheRollButtonsDrawnCentreReachesTheRollButton) {
    const display::Rectangle bounds = ZZZScene::elements().buttonRoll->getBounds(nullptr);
    const double centreX = bounds.x + bounds.width / 2;
    const double centreY = bounds.y + bounds.height / 2;
    // A window of 1000 x 1000 shows the 1280 x 800 stage as 1000 x 625 pixels, 187 from the top.
    const double windowX = centreX * 1000 / 1280;
    // The smaller ratio, 1000 / 1280 = 0.78125, fits the stage; the 375 rows left over are halved
    // to 187.5, taken as 187.
    const double windowY = 187 + centreY * 625 / 800;
    const platform::WindowFit fit = platform::WindowFit::of(1280, 800, 1000, 1000);

    // Taken as it is, the window's point misses the button.
    tap(windowX, windowY);
    // A centre of (1160, 680) appears at about (906, 718) in the window, left of a button whose
    // edge is at 1060.
    EXPECT_EQ(plays("click"), 0);
    EXPECT_FALSE(ZZZScene::combination().isRolling(ZZZCombination::WORD1));

    const platform::WindowFit::Point onStage = fit.toStage({windowX, windowY});
    tap(onStage.x, onStage.y);
    EXPECT_EQ(plays("click"), 1);
    EXPECT_TRUE(ZZZScene::combination().isRolling(ZZZCombination::WORD1) &&
                ZZZScene::combination().isRolling(ZZZCombination::WORD2) &&
                ZZZScene::combination().isRolling(ZZZCombination::MEDIA));
}

} // namespace
