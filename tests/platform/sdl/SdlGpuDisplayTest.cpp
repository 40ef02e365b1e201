/*
 * Runs the whole runtime headless for four frames on a tree with a red left half, then decodes the
 * screenshot it wrote and reads one pixel of each half. The runtime must be made and set as the
 * global one before the engine, and the engine must be gone before the runtime is.
 */
#include "display/DisplayEngine.h"
#include "display/Quad.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/sdl/SdlTextureDecoder.h"
#include "support/FileContents.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The real runtime with the display engine on it: the first frame draws the tree, the
// unchanged frames after it leave the picture as it is, and the screenshot at exit shows it.
TEST(SdlGpuDisplayTest, TheHeadlessRuntimeKeepsThePictureOfUnchangedFrames) {
    const std::filesystem::path shot =
        std::filesystem::path(testing::TempDir()) / "zibbo_display_runtime.png";
    // A picture left by an earlier run would otherwise pass for the one this run should write.
    std::filesystem::remove(shot);
    platform::ProgramOptions options;
    options.headless = true;
    options.width = 64;
    options.height = 48;
    options.frames = 4;
    options.seed = 1;
    options.screenshotFile = shot.string();
    options.logFile = (std::filesystem::path(testing::TempDir()) / "zibbo_display.log").string();
    options.storageFile =
        (std::filesystem::path(testing::TempDir()) / "zibbo_display.sqlite").string();
    std::string error;
    std::unique_ptr<platform::SdlRuntime> runtime = platform::SdlRuntime::create(options, error);
    ASSERT_NE(runtime, nullptr) << error;
    platform::setRuntime(runtime.get());
    {
        display::DisplayEngine engine(
            runtime->displayHost(),
            [] {
                auto root = std::make_shared<display::Sprite>();
                root->addChild(std::make_shared<display::Quad>(32, 48, 0xFF0000));
                return root;
            },
            display::Rectangle{0, 0, 64, 48});
        engine.start();
        runtime->run();
    }
    std::string decodeError;
    std::shared_ptr<display::PixelBuffer> pixels =
        platform::SdlTextureDecoder::decodeNow(fileContents(shot), decodeError);
    ASSERT_NE(pixels, nullptr) << decodeError;
    // x 10 lies in the quad, which is 32 of the 64 pixels wide; x 50 lies beside it and stays
    // black.
    EXPECT_EQ(pixels->pixel(10, 10), 0xFF0000FFu);
    EXPECT_EQ(pixels->pixel(50, 10), 0x000000FFu);
    runtime.reset();
    // The global pointer does not own the runtime, so it is cleared before another test could
    // follow it to the destroyed object.
    platform::setRuntime(nullptr);
}

} // namespace
