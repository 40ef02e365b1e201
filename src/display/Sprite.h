#pragma once

#include "display/DisplayObjectContainer.h"

#include <optional>

namespace display {

// The plain container, with an optional clip rectangle in its own space: nothing of its
// content is drawn or touched outside it.
class Sprite : public DisplayObjectContainer {
public:
    std::string_view kindName() const override { return "Sprite"; }

    const std::optional<Rectangle>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rectangle> clipRect);

    DisplayObject* hitTest(Point local) override;

protected:
    // Within the clip rectangle when there is one.
    Rectangle boundsThrough(const Matrix& toTarget) const override;
    void paintContent(Painter& painter, const Matrix& toScreen, double alpha) const override;

private:
    std::optional<Rectangle> clipRect_;
};

} // namespace display
