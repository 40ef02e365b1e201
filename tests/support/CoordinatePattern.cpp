/*
 * Encodes a pixel's column in red and its row in green, so a copied pixel shows its origin.
 */
#include "support/CoordinatePattern.h"

namespace coordinate_pattern {

std::uint32_t colourAt(int x, int y) {
    const auto red = static_cast<std::uint32_t>(x % PERIOD * STEP);
    const auto green = static_cast<std::uint32_t>(y % PERIOD * STEP);
    // Packed as 0xRRGGBBAA: x 65, y 2 wraps to column 1 and gives 0x040880FF.
    return red << 24 | green << 16 | 0x8000 | 0xFF;
}

display::PixelBuffer picture(int width, int height) {
    display::PixelBuffer pixels(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.setPixel(x, y, colourAt(x, y));
        }
    }
    return pixels;
}

} // namespace coordinate_pattern
