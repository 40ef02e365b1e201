/*
 * Launches the application on an offscreen display, waits until it hands over, and then judges the
 * splash by single pixels of the drawn frame. A progress value becomes visible only with the next
 * stepped frame, so each change is followed by a step before a pixel is read.
 */
#include "Main.h"
#include "platform/sdl/SdlOffscreenDisplay.h"
#include "plug/element/PlaStandardElement.h"
#include "root/Core.h"
#include "root/gpu/DefStr.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

// The splash drawn from the framework's own pictures, once the start-up has loaded them, on a
// surface of 1280 x 800 pixels.
class SplashOnRealDataTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        screen = platform::SdlOffscreenDisplay::create(1280, 800, error);
        ASSERT_TRUE(screen) << error;
        runtime.setGpuDisplay(&screen->gpu());
        runtime.setDataRoot(ZIBBO_ASSETS_DIR);
        application = Main::launch();
        // The hand-over only raises a flag here, which ends the loop below; the limit of 300
        // frames ends it if the pictures never arrive.
        application->initClass = [this] { handedOver = true; };
        for (int frame = 0; frame < 300 && !handedOver; ++frame) {
            runtime.releaseAllReads();
            screen->deliverDecoded();
            runtime.stepFrame();
        }
        ASSERT_TRUE(handedOver) << "the framework's pictures never came";
    }
    void TearDown() override {
        application.reset();
        Core::reset();
        // The screen is declared after the runtime and so destroyed before it. Detaching it here
        // keeps the runtime from holding a pointer to a display that is gone.
        runtime.setGpuDisplay(nullptr);
    }

    // Red is the highest of the four bytes: 0xC81E00FF gives 0xC8, which is 200.
    static int red(std::uint32_t rgba) { return static_cast<int>(rgba >> 24); }

    TestRuntime runtime;
    std::unique_ptr<platform::SdlOffscreenDisplay> screen;
    std::shared_ptr<Main> application;
    bool handedOver = false;
};

TEST_F(SplashOnRealDataTest, TheBarShowsAsFarAsTheProgressInsideTheImagesTrough) {
    PlaStandardElement::applySplash("splash", DefStr::STAGE_BACK, nullptr,
                                    DynValue::bag({{"xShift", 30}, {"yShift", 121}}));
    // The image is 560 x 184, the bar 500 x 30 and set in the image's trough.
    const int left = 640 - 280 + 30;
    // The bar starts at x 390, and this row, 444, is its middle. At 50 % it reaches 390 + 250 =
    // 640, so x 450 lies on it and x 790 beyond it.
    const int row = 400 - 92 + 121 + 15;
    const int early = left + 60; // within the first 25 %
    const int late = left + 400; // beyond the first 75 %
    PlaStandardElement::displaySplashLoadProgress(50);
    runtime.stepFrame();
    EXPECT_TRUE(screen->savePng(testing::TempDir() + "splash-half.png"));
    EXPECT_GT(red(screen->pixel(early, row)), 150) << "the bar shows in the first half";
    EXPECT_LT(red(screen->pixel(late, row)), 60) << "the trough shows in the second half";
    EXPECT_LT(red(screen->pixel(640, 400 - 92 + 10)), 120) << "the image's own colour above";

    PlaStandardElement::displaySplashLoadProgress(100);
    runtime.stepFrame();
    EXPECT_GT(red(screen->pixel(late, row)), 150) << "the whole bar at 100 %";

    PlaStandardElement::removeSplash();
    runtime.stepFrame();
    EXPECT_TRUE(screen->savePng(testing::TempDir() + "splash-removed.png"));
    // Opaque black, with the bar and the image both gone.
    EXPECT_EQ(screen->pixel(early, row), 0x000000FFu);
    EXPECT_EQ(screen->pixel(640, 400), 0x000000FFu);
}

} // namespace
