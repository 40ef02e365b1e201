#pragma once

#include <cstdint>
#include <cstdlib>

// Two 0xRRGGBBAA pixels whose every channel lies within `tolerance`: what two drawings of the
// same picture may differ by where a renderer rounds its blending or filtering.
inline bool channelsNear(std::uint32_t actual, std::uint32_t expected, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(static_cast<int>(actual >> shift & 0xFF) -
                     static_cast<int>(expected >> shift & 0xFF)) > tolerance) {
            return false;
        }
    }
    return true;
}
