/*
 * Applies an optional clip rectangle to hit tests, bounds and painting, then leaves the rest to
 * the container; without a clip these three pass straight through.
 */
#include "display/Sprite.h"

#include "display/Painter.h"

namespace display {

void Sprite::setClipRect(std::optional<Rectangle> clipRect) {
    if (clipRect != clipRect_) {
        clipRect_ = clipRect;
        requestRedraw();
    }
}

DisplayObject* Sprite::hitTest(Point local) {
    if (clipRect_ && !clipRect_->contains(local)) {
        return nullptr;
    }
    return DisplayObjectContainer::hitTest(local);
}

Rectangle Sprite::boundsThrough(const Matrix& toTarget) const {
    const Rectangle content = DisplayObjectContainer::boundsThrough(toTarget);
    if (!clipRect_) {
        return content;
    }
    // Both rectangles are in the target's space by now, so they can be cut against each other; a
    // turned clip counts with its upright bounds.
    return content.intersection(toTarget.transformBounds(*clipRect_));
}

void Sprite::paintContent(Painter& painter, const Matrix& toScreen, double alpha) const {
    if (!clipRect_) {
        DisplayObjectContainer::paintContent(painter, toScreen, alpha);
        return;
    }
    // A rotated clip is approximated by its screen-aligned bounds.
    if (!painter.pushClip(toScreen.transformBounds(*clipRect_))) {
        // No pop here: only a push that returned true has its popClip below.
        return;
    }
    DisplayObjectContainer::paintContent(painter, toScreen, alpha);
    painter.popClip();
}

} // namespace display
