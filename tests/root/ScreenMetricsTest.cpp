/*
 * Checks how the size and density of a device become a screen value, a stage size and a viewport,
 * and how elements are placed by that screen value. Core::defineScreen works on the device of the
 * TestRuntime made just before it and leaves its results in static fields of Def and DefStr, which
 * outlive a test; the tests that fill Def::SCREEN therefore reset it. The placement tests skip the
 * measuring and put a screen value of their own there.
 */
#include "plug/element/PlaResponsiveApply.h"
#include "root/Core.h"
#include "root/Def.h"
#include "root/gpu/DefStr.h"
#include "root/object/PlaScreenValue.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

// A device and the results expected from it. The ratio is the larger of the two side ratios to the
// reference: 2048 / 1280 = 1.6 and 1536 / 800 = 1.92 give 1.92. The logical size is the screen
// divided by it (2048 / 1.92 = 1066.7), the viewport the reference multiplied by it (1280 * 1.92 =
// 2457.6), so the viewport may exceed the screen.
struct Screen {
    int width;
    int height;
    double dpi;
    double ratio;
    double logicalWidth;
    double logicalHeight;
    double viewportWidth;
    double viewportHeight;
    bool portrait;
};

// GoogleTest prints a parameter with this operator, so a failing case is named by its size, such
// as 1920x1080.
std::ostream& operator<<(std::ostream& out, const Screen& screen) {
    return out << screen.width << "x" << screen.height;
}

class ScreenMetricsTest : public testing::TestWithParam<Screen> {
protected:
    // The portrait case leaves a stage width of 800 in the static fields; without this it would
    // reach the tests that follow.
    void TearDown() override {
        Def::STAGE_WIDTH = 1280;
        Def::STAGE_HEIGTH = 800;
        Def::SCREEN.reset();
    }
};

TEST_P(ScreenMetricsTest, MeasuresRatioLogicalSizeAndViewport) {
    const Screen& screen = GetParam();
    platform::DeviceInfo device;
    device.screenWidth = screen.width;
    device.screenHeight = screen.height;
    device.dpi = screen.dpi;
    TestRuntime runtime(device);
    Core::defineScreen();
    ASSERT_TRUE(Def::SCREEN);
    EXPECT_NEAR(Def::SCREEN->ratio(), screen.ratio, 1e-9);
    // The tolerance covers the rounding in the table, where 1066.666... is written as 1066.7.
    EXPECT_NEAR(Def::SCREEN->stageWidth(), screen.logicalWidth, 0.05);
    EXPECT_NEAR(Def::SCREEN->stageHeight(), screen.logicalHeight, 0.05);
    EXPECT_NEAR(DefStr::VIEWPORT.width, screen.viewportWidth, 0.05);
    EXPECT_NEAR(DefStr::VIEWPORT.height, screen.viewportHeight, 0.05);
    EXPECT_EQ(DefStr::VIEWPORT.x, 0);
    EXPECT_EQ(DefStr::VIEWPORT.y, 0);
    EXPECT_EQ(Def::SCREEN->isPortrait(), screen.portrait);
    EXPECT_EQ(Def::STAGE_WIDTH, screen.portrait ? 800 : 1280);
}

// On a portrait screen the reference is turned to 800 x 1280 and the ratio taken in that
// orientation: 1080 x 1920 shows the reference at 1.5, 720 logical units wide.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenMetricsTest,
    testing::Values(Screen{1920, 1080, 160, 1.5, 1280, 720, 1920, 1200, false},
                    Screen{2048, 1536, 264, 1.92, 1066.7, 800, 2457.6, 1536, false},
                    Screen{1280, 800, 96, 1, 1280, 800, 1280, 800, false},
                    Screen{1080, 1920, 400, 1.5, 720, 1280, 1200, 1920, true}));

TEST(ScreenPadTest, WiderThanFourInchesIsAPad) {
    // The limit itself is not a pad: 1280 pixels at 320 dpi make exactly 4 inches, and the second
    // density makes 4.01. The first case also gives 1280 * 160 / 320 = 640 dp.
    for (auto [dpi, pad] : {std::pair{320.0, false}, std::pair{1280 / 4.01, true}}) {
        platform::DeviceInfo device;
        device.dpi = dpi;
        TestRuntime runtime(device);
        Core::defineScreen();
        EXPECT_EQ(Def::SCREEN->isPad(), pad) << Def::SCREEN->inches() << " inches";
        EXPECT_NEAR(Def::SCREEN->dp(), 1280 * 160 / dpi, 1e-9);
    }
    Def::SCREEN.reset();
}

TEST(PlaScreenValueTest, PortraitFlagSwapsTheStageSizeOnlyWhenItDoesNotMatch) {
    // The orientation starts from the sizes, 450 being less than 800. Setting the flag to what
    // already holds must change nothing, or a repeated call would turn the stage back.
    PlaScreenValue screen(450, 800, 2.4, 2.7, 432, false);
    EXPECT_TRUE(screen.isPortrait());
    screen.setIsPortrait(true);
    EXPECT_EQ(screen.stageWidth(), 450);
    screen.setIsPortrait(false);
    EXPECT_EQ(screen.stageWidth(), 800);
    EXPECT_EQ(screen.stageHeight(), 450);
    // Only the stage size was swapped; width() and height() still give the sizes from before.
    EXPECT_EQ(screen.width(), 450);
    EXPECT_EQ(screen.height(), 800);
}

class PlaResponsiveApplyTest : public testing::Test {
protected:
    void SetUp() override {
        Def::SCREEN = std::make_shared<PlaScreenValue>(1280, 720, 1.5, 8, 1280, true);
        element->setProperty("width", 400);
        element->setProperty("height", 100);
    }
    void TearDown() override { Def::SCREEN.reset(); }

    std::shared_ptr<PlainObject> element = std::make_shared<PlainObject>();
};

TEST_F(PlaResponsiveApplyTest, EdgesAndCentre) {
    const DynValue target(element);
    // With a stage of 1280 x 720 and an element of 400 x 100: (1280 - 400) / 2 = 440, 1280 - 400 -
    // 20 = 860 and 720 - 100 = 620.
    EXPECT_EQ(PlaResponsiveApply::middleX(target), 440);
    EXPECT_EQ(PlaResponsiveApply::right(target, 20), 860);
    EXPECT_EQ(PlaResponsiveApply::left(target), 0);
    EXPECT_EQ(PlaResponsiveApply::left(target, 5, {}, 30), 35);
    EXPECT_EQ(PlaResponsiveApply::bottom(target), 620);
    EXPECT_EQ(PlaResponsiveApply::top(target, 10), 10);
    // The fourth argument counts here: (720 - 20) / 2 = 350, where the height of 100 would give
    // 310.
    EXPECT_EQ(PlaResponsiveApply::middleY(target, 0, {}, 20), 350);
    // The parent's position is subtracted, as the result is a coordinate inside the parent: 880 -
    // 100 = 780 and 0 - 50 = -50.
    DynValue parent = DynValue::bag({{"x", 100}, {"y", 50}});
    EXPECT_EQ(PlaResponsiveApply::right(target, 0, parent), 780);
    EXPECT_EQ(PlaResponsiveApply::top(target, 0, parent), -50);
}

// A mode names any two of the six operations, for either axis; an unknown name leaves its
// coordinate alone.
TEST_F(PlaResponsiveApplyTest, EachNameOfAModeAppliesItsOperation) {
    using Placement = double (*)(const DynValue&, double, const DynValue&, double);
    // Default arguments are lost through a function pointer, so the calls below spell out all
    // four.
    const std::pair<const char*, Placement> operations[] = {
        {"right", PlaResponsiveApply::right},     {"left", PlaResponsiveApply::left},
        {"bottom", PlaResponsiveApply::bottom},   {"top", PlaResponsiveApply::top},
        {"middleX", PlaResponsiveApply::middleX}, {"middleY", PlaResponsiveApply::middleY},
    };
    const DynValue target(element);
    for (const auto& [name, placement] : operations) {
        SCOPED_TRACE(name);
        // The same name in both halves sends a vertical operation to x and a horizontal one to y
        // as well; the offsets 3 and 7 show which half was applied where.
        const std::string mode = std::string(name) + "," + name;
        PlaResponsiveApply::applyFullPositionOn(target, mode, 3, 7);
        EXPECT_EQ(element->getProperty("x").number(), placement(target, 3, {}, -1));
        EXPECT_EQ(element->getProperty("y").number(), placement(target, 7, {}, -1));
    }
    // The loop left another value in x, so 1 proves that the unknown name did not write it.
    element->setProperty("x", 1);
    PlaResponsiveApply::applyFullPositionOn(target, "sideways,top");
    EXPECT_EQ(element->getProperty("x").number(), 1);
    EXPECT_EQ(element->getProperty("y").number(), 0);
}

TEST_F(PlaResponsiveApplyTest, FullPositionCentresOnTheBottomEdge) {
    PlaResponsiveApply::applyFullPositionOn(DynValue(element), "middleX,bottom");
    EXPECT_EQ(element->getProperty("x").number(), 440);
    EXPECT_EQ(element->getProperty("y").number(), 620);
}

} // namespace
