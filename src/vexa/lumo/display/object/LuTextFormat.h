#pragma once

#include <cstdint>
#include <string>

// The character format of a classic text field.
struct LuTextFormat {
    std::string font;
    double size = 12;
    std::uint32_t color = 0; // 0xRRGGBB
    bool bold = false;
    bool italic = false;
    std::string align = "left";
};
