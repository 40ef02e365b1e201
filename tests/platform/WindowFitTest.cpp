/*
 * Checks how a stage of fixed size is fitted into a window of any size. `WindowFit::of` works out
 * the picture's rectangle, `toOutput` and `toStage` map points through it in both directions, and
 * `densityScale` turns a screen's dpi into an enlargement.
 */
#include "platform/WindowFit.h"

#include <gtest/gtest.h>
#include <ostream>
#include <utility>

namespace {

using platform::WindowFit;

struct FitCase {
    int outputWidth, outputHeight;
    int x, y, width, height;
};

// Names a case by its output size in the messages of a failed test.
std::ostream& operator<<(std::ostream& out, const FitCase& fit) {
    return out << fit.outputWidth << "x" << fit.outputHeight;
}

class WindowFitTest : public testing::TestWithParam<FitCase> {};

// The smaller of the two ratios sets the scale. For 1000x1000 that is 1000/1280 = 0.78125, so the
// height is 800 * 0.78125 = 625, and the 375 pixels left over give a margin of 187, rounded down.
TEST_P(WindowFitTest, ScalesTheStageUniformlyAndCentresIt) {
    const FitCase& expected = GetParam();
    const WindowFit fit = WindowFit::of(1280, 800, expected.outputWidth, expected.outputHeight);
    EXPECT_EQ(fit.x, expected.x);
    EXPECT_EQ(fit.y, expected.y);
    EXPECT_EQ(fit.width, expected.width);
    EXPECT_EQ(fit.height, expected.height);
    EXPECT_EQ(fit.isIdentity(), expected.outputWidth == 1280 && expected.outputHeight == 800);
}

INSTANTIATE_TEST_SUITE_P(Outputs, WindowFitTest,
                         testing::Values(FitCase{1280, 800, 0, 0, 1280, 800},
                                         // Taller than the stage: bands above and below.
                                         FitCase{1000, 1000, 0, 187, 1000, 625},
                                         // Wider: bands left and right.
                                         FitCase{1920, 800, 320, 0, 1280, 800},
                                         FitCase{1920, 1080, 96, 0, 1728, 1080},
                                         // Same proportions: no band at all, larger or smaller.
                                         FitCase{2560, 1600, 0, 0, 2560, 1600},
                                         FitCase{640, 400, 0, 0, 640, 400},
                                         FitCase{401, 250, 0, 0, 400, 250}));

TEST(WindowFitMappingTest, PointerPositionsGoBackThroughTheSameTransform) {
    const WindowFit fit = WindowFit::of(1280, 800, 1000, 1000);
    const WindowFit::Point drawn = fit.toOutput({1160, 676});
    EXPECT_DOUBLE_EQ(drawn.x, 1160 * 1000.0 / 1280);
    EXPECT_DOUBLE_EQ(drawn.y, 187 + 676 * 625.0 / 800);
    const WindowFit::Point back = fit.toStage(drawn);
    EXPECT_DOUBLE_EQ(back.x, 1160);
    EXPECT_DOUBLE_EQ(back.y, 676);
    // The corners of the picture are the stage's corners; a margin lies outside the stage.
    EXPECT_DOUBLE_EQ(fit.toStage({0, 187}).y, 0);
    // The picture ends at 187 + 625 = 812, so this point is the stage's lower right corner.
    EXPECT_DOUBLE_EQ(fit.toStage({1000, 812}).x, 1280);
    EXPECT_DOUBLE_EQ(fit.toStage({1000, 812}).y, 800);
    EXPECT_LT(fit.toStage({500, 100}).y, 0);
}

TEST(WindowFitDensityTest, EnlargesWindowsOnDenseScreensOnly) {
    // The expected scales agree with dpi / 96 rounded to the nearest half and never below 1: 140 /
    // 96 is about 1.46 and gives 1.5, 200 / 96 is about 2.08 and gives 2. A dpi of 0 gives 1.
    const std::pair<double, double> cases[] = {{96, 1},    {0, 1},   {110, 1}, {140, 1.5},
                                               {144, 1.5}, {192, 2}, {200, 2}, {288, 3}};
    for (const auto& [dpi, scale] : cases) {
        EXPECT_EQ(WindowFit::densityScale(dpi), scale) << dpi << " dpi";
    }
}

} // namespace
