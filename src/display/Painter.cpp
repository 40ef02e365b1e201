/*
 * Turns local rectangles into screen quads and keeps the stack of nested clips. Quads that cannot
 * show are dropped before they reach drawQuad, and a batch is ended before each change of clip, so
 * quads gathered under one clip are not drawn under another.
 */
#include "display/Painter.h"

#include <cmath>

namespace display {

void Painter::drawRectangle(const Rectangle& local, const Matrix& toScreen,
                            const TextureSource* source, const Rectangle& region,
                            std::uint32_t colour, double alpha) {
    if (local.isEmpty()) {
        return;
    }
    PaintedQuad quad;
    quad.source = source;
    quad.region = region;
    quad.colour = colour;
    quad.alpha = alpha;
    quad.corners[0] = toScreen.transform({local.x, local.y});
    quad.corners[1] = toScreen.transform({local.right(), local.y});
    quad.corners[2] = toScreen.transform({local.right(), local.bottom()});
    quad.corners[3] = toScreen.transform({local.x, local.bottom()});
    // Finite measures can still overflow on the way to the screen; backends take no such point.
    for (const Point& corner : quad.corners) {
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) {
            return;
        }
    }
    if (!clips_.empty()) {
        // The bounds of a rotated quad are larger than the quad, so this test may keep one that
        // misses the clip but drops none that meets it.
        const Rectangle onScreen = toScreen.transformBounds(local);
        if (onScreen.intersection(clips_.back()).isEmpty()) {
            return;
        }
    }
    drawQuad(quad);
}

bool Painter::pushClip(const Rectangle& screenRectangle) {
    // Each entry is already cut to the one below it, so the top of the stack alone is the whole
    // clip.
    const Rectangle clipped =
        clips_.empty() ? screenRectangle : screenRectangle.intersection(clips_.back());
    if (clipped.isEmpty()) {
        return false;
    }
    endBatch();
    clips_.push_back(clipped);
    applyClip(clipped);
    return true;
}

// Call it once for each pushClip that returned true; after a false one there is no entry to pop.
void Painter::popClip() {
    endBatch();
    clips_.pop_back();
    applyClip(clip());
}

std::optional<Rectangle> Painter::clip() const {
    if (clips_.empty()) {
        return std::nullopt;
    }
    return clips_.back();
}

} // namespace display
