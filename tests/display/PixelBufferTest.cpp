#include "display/PixelBuffer.h"

#include <gtest/gtest.h>
#include <string>

using display::PixelBuffer;

namespace {

struct OpaqueCase {
    int width;
    int height;
};

class PixelBufferOpaqueTest : public testing::TestWithParam<OpaqueCase> {};

// Every pixel opaque but one, tried at each place that a scan by blocks treats apart: the
// first and last pixels, a block's edges, the pixels after the last whole block.
TEST_P(PixelBufferOpaqueTest, OnePixelNotFullyOpaqueAnywhereMakesThePictureTranslucent) {
    const auto [width, height] = GetParam();
    PixelBuffer pixels(width, height, 0x336699FF);
    ASSERT_TRUE(pixels.isOpaque());
    const int count = width * height;
    for (int index : {0, 1, 63, 64, 65, count / 2, count - 2, count - 1}) {
        if (index < 0 || index >= count) {
            continue;
        }
        for (std::uint32_t alpha : {0x00u, 0xFEu}) {
            const int x = index % width;
            const int y = index / width;
            pixels.setPixel(x, y, 0x33669900 | alpha);
            EXPECT_FALSE(pixels.isOpaque()) << "pixel " << index << " alpha " << alpha;
            pixels.setPixel(x, y, 0x336699FF);
        }
    }
    EXPECT_TRUE(pixels.isOpaque());
}

INSTANTIATE_TEST_SUITE_P(Sizes, PixelBufferOpaqueTest,
                         testing::Values(OpaqueCase{1, 1}, OpaqueCase{3, 5}, OpaqueCase{64, 4},
                                         OpaqueCase{65, 7}, OpaqueCase{128, 128}));

TEST(PixelBufferTest, ColoursOfOtherChannelsDoNotCountAsAlpha) {
    // Opaque pixels whose colour bytes are anything, translucent ones whose colour bytes are
    // all set: only the fourth byte of each pixel decides.
    PixelBuffer opaque(40, 40, 0x000000FF);
    EXPECT_TRUE(opaque.isOpaque());
    PixelBuffer translucent(40, 40, 0xFFFFFF7F);
    EXPECT_FALSE(translucent.isOpaque());
}

} // namespace
