#pragma once

#include "display/Matrix.h"
#include "display/Point.h"
#include "display/Rectangle.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace display {

class TextureSource;

// One rectangle on the screen, as a display object hands it to the drawing backend.
struct PaintedQuad {
    const TextureSource* source = nullptr; // null for a solid colour
    Rectangle region;                      // the part of the source shown, in its pixels
    Point corners[4];                      // top-left, top-right, bottom-right, bottom-left
    std::uint32_t colour = 0xFFFFFF;       // tint, 0xRRGGBB
    double alpha = 1;
};

// What a drawing backend receives while a tree is painted: rectangles in screen space, clip
// rectangles that nest, and the points where a batch must go out.
class Painter {
public:
    virtual ~Painter() = default;

    virtual void drawQuad(const PaintedQuad& quad) = 0;
    // What was gathered so far goes out now; the next quads start a batch of their own.
    virtual void endBatch() = 0;

    // The rectangle `local` of an object seen through `toScreen`; skipped when it falls wholly
    // outside the current clip, or when a corner lands on no finite point.
    void drawRectangle(const Rectangle& local, const Matrix& toScreen, const TextureSource* source,
                       const Rectangle& region, std::uint32_t colour, double alpha);

    // Clips to the part of `screenRectangle` inside the current clip. False, with nothing
    // pushed, when no part remains: the caller then draws nothing.
    bool pushClip(const Rectangle& screenRectangle);
    void popClip();
    std::optional<Rectangle> clip() const;

protected:
    // The clip changed (none: the whole target); called after the batch went out.
    virtual void applyClip(const std::optional<Rectangle>& clip) = 0;

private:
    std::vector<Rectangle> clips_;
};

} // namespace display
