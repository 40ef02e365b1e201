#pragma once

#include "display/Point.h"
#include "display/Rectangle.h"

#include <optional>

namespace display {

// A 2D affine transformation: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double scaleX, double scaleY) { return {scaleX, 0, 0, scaleY, 0, 0}; }

    Point transform(Point point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    // This transformation, then `outer`.
    Matrix followedBy(const Matrix& outer) const;
    // The reverse transformation, none when this one flattens the plane (a scale of 0).
    std::optional<Matrix> inverted() const;
    // The axis-aligned rectangle holding the four transformed corners of `rectangle`.
    Rectangle transformBounds(const Rectangle& rectangle) const;
    bool isFinite() const;

    bool operator==(const Matrix&) const = default;
};

} // namespace display
