/*
 * Composes, reverses and applies affine transformations, the arithmetic that carries a local
 * rectangle to the screen.
 */
#include "display/Matrix.h"

#include <algorithm>
#include <cmath>

namespace display {

Matrix Matrix::followedBy(const Matrix& outer) const {
    // Order matters: scaling(2, 2) followed by translation(10, 0) takes x = 1 to 12, while the
    // reverse order takes it to 22.
    return {outer.a * a + outer.c * b,
            outer.b * a + outer.d * b,
            outer.a * c + outer.c * d,
            outer.b * c + outer.d * d,
            outer.a * tx + outer.c * ty + outer.tx,
            outer.b * tx + outer.d * ty + outer.ty};
}

std::optional<Matrix> Matrix::inverted() const {
    const double determinant = a * d - b * c;
    // Just an exact zero is refused as flat; a tiny determinant still gives an inverse, with large
    // entries.
    if (determinant == 0 || !std::isfinite(determinant)) {
        return std::nullopt;
    }
    const double ia = d / determinant;
    const double ib = -b / determinant;
    const double ic = -c / determinant;
    const double id = a / determinant;
    // The old offset goes through the inverted linear part and is negated: for scale 2 and tx 10,
    // ia is 0.5 and the new tx is -5, so 12 returns to 1.
    return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rectangle Matrix::transformBounds(const Rectangle& rectangle) const {
    // Under rotation or a flip, a different corner may become the extreme on each side, so all
    // four are compared.
    const Point corners[] = {transform({rectangle.x, rectangle.y}),
                             transform({rectangle.right(), rectangle.y}),
                             transform({rectangle.x, rectangle.bottom()}),
                             transform({rectangle.right(), rectangle.bottom()})};
    double left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const Point& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return {left, top, right - left, bottom - top};
}

bool Matrix::isFinite() const {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) &&
           std::isfinite(tx) && std::isfinite(ty);
}

} // namespace display
