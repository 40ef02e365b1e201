/*
 * Writes small pictures as PNG files, reads them back with the texture decoder and compares the
 * pixels, so a failure can lie in either of the two. Pixels are handed over in two ways, as raw
 * rows of ARGB words with a pitch and as a pixel buffer in RGBA order. Both drop the alpha, so
 * what comes back is opaque. The last test covers a file that cannot be created.
 */
#include "platform/sdl/PngWriter.h"

#include "platform/sdl/SdlTextureDecoder.h"
#include "support/FileContents.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(PngWriterTest, WritesTheRowsOfArgbWordsAsTheyLieWithTheirGapsLeftOut) {
    constexpr int WIDTH = 3;
    constexpr int HEIGHT = 2;
    constexpr int PITCH = WIDTH * 4 + 8; // rows wider than their pixels
    // A row takes 20 bytes or 5 words, 3 pixels and a gap of 2. The gaps keep the fill value, so a
    // writer that ignored the pitch would put it into the picture.
    std::vector<std::uint32_t> words(PITCH / 4 * HEIGHT, 0xDEADBEEF);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            // 0xAARRGGBB: the alpha, unused, is dropped.
            words[y * PITCH / 4 + x] = 0x10000000u | std::uint32_t(x * 80) << 16 |
                                       std::uint32_t(y * 200) << 8 | std::uint32_t(x + y + 1);
        }
    }
    const std::string file = temporaryFileOfThisProcess("zibbo-png-writer.png");
    std::string error;
    ASSERT_TRUE(platform::writePng(file, reinterpret_cast<const std::uint8_t*>(words.data()), WIDTH,
                                   HEIGHT, PITCH, error))
        << error;
    const auto pixels = platform::SdlTextureDecoder::decodeNow(fileContents(file), error);
    ASSERT_NE(pixels, nullptr) << error;
    // The sizes are asserted before the loops, so that pixel() is not asked for places outside a
    // smaller picture.
    ASSERT_EQ(pixels->width, WIDTH);
    ASSERT_EQ(pixels->height, HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            // Words go in as ARGB and come back as RGBA: (2, 1) lies in word 5 + 2 = 7 as
            // 0x10A0C804 and is read as 0xA0C804FF.
            EXPECT_EQ(pixels->pixel(x, y), std::uint32_t(x * 80) << 24 |
                                               std::uint32_t(y * 200) << 16 |
                                               std::uint32_t(x + y + 1) << 8 | 0xFF)
                << x << "," << y;
        }
    }
}

TEST(PngWriterTest, WritesPixelBuffersInTheirOwnOrderOfChannels) {
    display::PixelBuffer written(3, 2);
    for (int y = 0; y < written.height; ++y) {
        for (int x = 0; x < written.width; ++x) {
            // 0xRRGGBBAA, the alpha dropped.
            written.setPixel(x, y,
                             std::uint32_t(x * 90) << 24 | std::uint32_t(y * 150 + 7) << 16 |
                                 std::uint32_t(x + 3 * y + 1) << 8 | 0x40);
        }
    }
    const std::string file = temporaryFileOfThisProcess("zibbo-png-writer-rgba.png");
    std::string error;
    ASSERT_TRUE(platform::writePng(file, written, error)) << error;
    const auto pixels = platform::SdlTextureDecoder::decodeNow(fileContents(file), error);
    ASSERT_NE(pixels, nullptr) << error;
    ASSERT_EQ(pixels->width, written.width);
    ASSERT_EQ(pixels->height, written.height);
    for (int y = 0; y < written.height; ++y) {
        for (int x = 0; x < written.width; ++x) {
            // The stored alpha of 0x40 comes back as 0xFF: (2, 1) is written as 0xB49D0640 and
            // read as 0xB49D06FF.
            EXPECT_EQ(pixels->pixel(x, y), (written.pixel(x, y) | 0xFF)) << x << "," << y;
        }
    }
}

TEST(PngWriterTest, AFileThatCannotBeMadeIsAFailureThatSaysSo) {
    const std::uint32_t pixel = 0;
    std::string error;
    // One pixel with a pitch of 4 bytes is valid input, so the failure comes from the missing
    // folder, which the writer does not create.
    EXPECT_FALSE(platform::writePng("/nonexistent-folder/shot.png",
                                    reinterpret_cast<const std::uint8_t*>(&pixel), 1, 1, 4, error));
    EXPECT_EQ(error, "cannot open the file");
}

} // namespace
