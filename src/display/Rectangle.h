#pragma once

#include "display/Point.h"

namespace display {

// An axis-aligned rectangle; a width or height of zero or less holds no point.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return !(width > 0 && height > 0); }
    // Left and top edges belong to the rectangle, right and bottom ones to its neighbours, so
    // two touch areas side by side never both hold a point.
    bool contains(Point point) const;
    // The common part, or an empty rectangle at the nearer corner when there is none.
    Rectangle intersection(const Rectangle& other) const;
    // The smallest rectangle holding both.
    Rectangle unionWith(const Rectangle& other) const;

    bool operator==(const Rectangle&) const = default;
};

} // namespace display
