#pragma once

namespace display {

// A position in some display object's coordinate space.
struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

} // namespace display
