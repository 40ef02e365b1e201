#pragma once

#include "display/PaintRecording.h"

#include <vector>

namespace display {

// Whole pixels [left, right) x [top, bottom) of the screen.
struct PixelArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool isEmpty() const { return right <= left || bottom <= top; }
    long area() const { return isEmpty() ? 0 : static_cast<long>(right - left) * (bottom - top); }
    bool overlaps(const PixelArea& other) const;
    bool holds(const PixelArea& other) const;
    PixelArea unionWith(const PixelArea& other) const;
    PixelArea intersection(const PixelArea& other) const;
    bool operator==(const PixelArea&) const = default;
};

// The pixels a quad may touch: its corners' bounds widened to whole pixels and a pixel more on
// each side (backends place quads on whole pixels by rounding or by truncation), inside its
// clip and the screen.
PixelArea touchedPixels(const PaintedQuad& quad, const std::optional<Rectangle>& clip,
                        const PixelArea& screen);

// Whether a backend draws the quad's pixels the same when a clip cuts it: an upright quad of
// one colour, or an upright picture copied pixel for pixel (not scaled, not flipped). Scaled,
// flipped or turned quads are sampled by where their edges fall, so a clip may move them.
bool drawsTheSameWhenClipped(const PaintedQuad& quad);

// The parts of `screen` to draw again when the frame `now` follows `before`, as rectangles
// that do not overlap: the pixels of every quad that changed, came or went (the quads compared
// in drawing order, clip included). Drawing `now` inside these parts, over what `before` left,
// gives the pixels of `now` drawn whole: a quad that a clip could change is never cut by a
// part's edge, the part grows to hold it. Empty when nothing drawn changed.
std::vector<PixelArea> redrawDamage(const std::vector<PaintCommand>& before,
                                    const std::vector<PaintCommand>& now, const PixelArea& screen);

} // namespace display
