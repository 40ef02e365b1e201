#pragma once

#include "display/PixelBuffer.h"

#include <cstdint>
#include <string>

namespace platform {

// Writes a picture of opaque pixels, rows of four bytes a pixel in SDL's ARGB8888 (0xAARRGGBB
// in a 32-bit word), to a PNG file of red, green and blue, straight from those rows: nothing is
// copied or converted first. The compression is zlib's fastest, each row predicted from the
// pixel to its left: a screenshot is written in a few milliseconds, at about the size of a
// picture compressed harder.
bool writePng(const std::string& file, const std::uint8_t* pixels, int width, int height, int pitch,
              std::string& error);
// Writes opaque `pixels` as a PNG file of red, green and blue, as the other does.
bool writePng(const std::string& file, const display::PixelBuffer& pixels, std::string& error);

} // namespace platform
