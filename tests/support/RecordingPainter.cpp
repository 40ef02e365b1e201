/*
 * Stores each quad with the clip and batch number current at that moment, so later changes do not
 * alter earlier entries.
 */
#include "support/RecordingPainter.h"

#include <algorithm>

void RecordingPainter::drawQuad(const display::PaintedQuad& quad) {
    drawn_.push_back({quad, clip_, batch_});
}

void RecordingPainter::endBatch() {
    ++batch_;
}

display::Rectangle RecordingPainter::boundsOf(std::size_t index) const {
    const display::PaintedQuad& quad = drawn_.at(index).quad;
    // Starts from a corner, not from zero, which would stretch the bounds of a quad lying away
    // from the origin.
    double left = quad.corners[0].x, right = left, top = quad.corners[0].y, bottom = top;
    for (const display::Point& corner : quad.corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return {left, top, right - left, bottom - top};
}

void RecordingPainter::clear() {
    drawn_.clear();
    batch_ = 0;
}
