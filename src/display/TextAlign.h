#pragma once

#include <string_view>

namespace display {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Center, Bottom };

constexpr std::string_view alignName(HorizontalAlign align) {
    return align == HorizontalAlign::Left    ? "left"
           : align == HorizontalAlign::Right ? "right"
                                             : "center";
}

constexpr std::string_view alignName(VerticalAlign align) {
    return align == VerticalAlign::Top      ? "top"
           : align == VerticalAlign::Bottom ? "bottom"
                                            : "center";
}

// How far into the free room an alignment puts its content: 0 at the start, 1 at the end.
constexpr double alignFraction(HorizontalAlign align) {
    return align == HorizontalAlign::Left ? 0 : align == HorizontalAlign::Right ? 1 : 0.5;
}

constexpr double alignFraction(VerticalAlign align) {
    return align == VerticalAlign::Top ? 0 : align == VerticalAlign::Bottom ? 1 : 0.5;
}

} // namespace display
