/*
 * Tests points against rectangles and combines rectangles by comparing their edges.
 */
#include "display/Rectangle.h"

#include <algorithm>

namespace display {

bool Rectangle::contains(Point point) const {
    return point.x >= x && point.x < right() && point.y >= y && point.y < bottom();
}

Rectangle Rectangle::intersection(const Rectangle& other) const {
    const double left = std::max(x, other.x);
    const double top = std::max(y, other.y);
    const double rightEdge = std::min(right(), other.right());
    const double bottomEdge = std::min(bottom(), other.bottom());
    // Spans 0-10 and 20-30 give left 20 and right edge 10; the clamp turns the width of -10 into
    // 0.
    return {left, top, std::max(0.0, rightEdge - left), std::max(0.0, bottomEdge - top)};
}

// An empty rectangle still counts by its position here, unlike in PixelArea::unionWith.
Rectangle Rectangle::unionWith(const Rectangle& other) const {
    const double left = std::min(x, other.x);
    const double top = std::min(y, other.y);
    return {left, top, std::max(right(), other.right()) - left,
            std::max(bottom(), other.bottom()) - top};
}

} // namespace display
