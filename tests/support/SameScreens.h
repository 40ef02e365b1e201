#pragma once

#include "platform/sdl/SdlOffscreenDisplay.h"

#include <gtest/gtest.h>
#include <sstream>

// Whether the first `width` x `height` pixels of two screens are the same; the message names
// the first that differs.
inline testing::AssertionResult sameScreens(const platform::SdlOffscreenDisplay& actual,
                                            const platform::SdlOffscreenDisplay& expected,
                                            int width, int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                std::ostringstream out;
                out << "at (" << x << ", " << y << ") 0x" << std::hex << actual.pixel(x, y)
                    << " instead of 0x" << expected.pixel(x, y);
                return testing::AssertionFailure() << out.str();
            }
        }
    }
    return testing::AssertionSuccess();
}
