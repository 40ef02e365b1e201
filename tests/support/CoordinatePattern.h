#pragma once

#include "display/PixelBuffer.h"

#include <cstdint>

// Pictures whose every pixel tells where it lies: red rises by 4 per column and green by 4 per
// row (so the pattern repeats every 64 pixels), blue is fixed and the pixel opaque. A part of a
// picture read from the wrong place, shifted by one pixel or stretched, shows in any pixel it
// draws, where a picture of one colour would hide it.
namespace coordinate_pattern {

constexpr int STEP = 4;
constexpr int PERIOD = 256 / STEP;

std::uint32_t colourAt(int x, int y);
display::PixelBuffer picture(int width, int height);

} // namespace coordinate_pattern
