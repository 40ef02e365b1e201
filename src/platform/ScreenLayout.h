#pragma once

#include "display/Rectangle.h"

#include <string>
#include <vector>

namespace platform {

// The elements of a screen as they stand, in stage pixels, for tools and checks outside the
// program (--layout-json).
struct ScreenLayout {
    struct Element {
        std::string name;
        display::Rectangle bounds;
        bool visible = true;
    };

    int stageWidth = 0;
    int stageHeight = 0;
    std::vector<Element> elements;

    // {"stage": {"width": W, "height": H}, "elements": [{"name": ..., "x": X, "y": Y,
    // "width": W, "height": H, "visible": true}, ...]}, the elements in their order.
    std::string json() const;
    // Writes json() to `path`; false with `error` set when the file cannot be written.
    bool write(const std::string& path, std::string& error) const;
};

} // namespace platform
