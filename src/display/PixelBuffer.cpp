#include "display/PixelBuffer.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>

namespace display {

PixelBuffer::PixelBuffer(int width, int height, std::uint32_t rgba)
    : width(width), height(height), bytes(static_cast<std::size_t>(width) * height * 4) {
    if (rgba == 0) {
        return; // the bytes start at zero
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            setPixel(x, y, rgba);
        }
    }
}

PixelBuffer::PixelBuffer(int width, int height, PixelBytes bytes)
    : width(width), height(height), bytes(std::move(bytes)) {}

std::uint32_t PixelBuffer::pixel(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
           std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

void PixelBuffer::setPixel(int x, int y, std::uint32_t rgba) {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    bytes[at] = static_cast<std::uint8_t>(rgba >> 24);
    bytes[at + 1] = static_cast<std::uint8_t>(rgba >> 16);
    bytes[at + 2] = static_cast<std::uint8_t>(rgba >> 8);
    bytes[at + 3] = static_cast<std::uint8_t>(rgba);
}

bool PixelBuffer::isOpaque() const {
    // Asked of every picture made a texture, as it is decoded or as the texture is made: whole
    // blocks are folded eight bytes (two pixels) at a time, which the compiler vectorises, and
    // looked at once a block.
    constexpr std::size_t BLOCK = 256;
    constexpr std::uint64_t ALPHAS =
        std::endian::native == std::endian::little ? 0xFF000000FF000000ull : 0x000000FF000000FFull;
    const std::uint8_t* data = bytes.data();
    std::size_t at = 0;
    for (; at + BLOCK <= bytes.size(); at += BLOCK) {
        std::uint64_t all = ~std::uint64_t(0);
        for (std::size_t word = 0; word < BLOCK; word += 8) {
            std::uint64_t pair = 0;
            std::memcpy(&pair, data + at + word, sizeof pair);
            all &= pair;
        }
        if ((all & ALPHAS) != ALPHAS) {
            return false;
        }
    }
    for (at += 3; at < bytes.size(); at += 4) {
        if (data[at] != 0xFF) {
            return false;
        }
    }
    return true;
}

} // namespace display
