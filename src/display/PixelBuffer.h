#pragma once

#include "display/PixelBytes.h"

#include <cstdint>

namespace display {

// Decoded picture pixels: rows from the top, four bytes per pixel in the order red, green,
// blue, alpha, alpha not premultiplied.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    PixelBytes bytes;

    PixelBuffer() = default;
    PixelBuffer(int width, int height, std::uint32_t rgba = 0);
    // Of the `width` x `height` pixels in `bytes`, four bytes each.
    PixelBuffer(int width, int height, PixelBytes bytes);

    // 0xRRGGBBAA of the pixel at (x, y).
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t rgba);
    // True when every pixel is fully opaque, so the picture can be drawn without blending.
    bool isOpaque() const;
};

} // namespace display
