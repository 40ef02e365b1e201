#pragma once

#include "display/Rectangle.h"
#include "display/Texture.h"

#include <memory>
#include <unordered_map>

namespace display {

// One character of a bitmap font, in the font's own units.
struct BitmapGlyph {
    char32_t id = 0;
    std::shared_ptr<Texture> texture; // its part of the page; null for an empty glyph (a space)
    double width = 0;
    double height = 0;
    double xOffset = 0;
    double yOffset = 0;
    double xAdvance = 0;
    // The extra advance before this glyph when it follows the key.
    std::unordered_map<char32_t, double> kerningAfter;

    double kerning(char32_t previous) const {
        auto found = kerningAfter.find(previous);
        return found == kerningAfter.end() ? 0 : found->second;
    }
};

} // namespace display
