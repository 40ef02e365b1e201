/*
 * Works out which parts of the screen must be drawn again by comparing the quads of two recorded
 * frames. Quads that differ give the pixels they touch, in both their old and new places, to a set
 * of disjoint parts. Those parts then grow until no edge of theirs cuts a quad that might look
 * different when clipped. The result is a handful of rectangles, within which the new frame can be
 * played.
 */
#include "display/RedrawDamage.h"

#include <algorithm>
#include <cmath>

namespace display {

namespace {

// Past this many separate parts, one rectangle holding them all costs less to draw than the
// tree played once for each.
constexpr std::size_t MAX_PARTS = 6;

// Compares exactly, with no tolerance: the smallest move counts as a change. Sources are compared
// by address.
bool sameQuad(const PaintCommand& a, const PaintCommand& b) {
    if (a.quad.source != b.quad.source || a.quad.region != b.quad.region ||
        a.quad.colour != b.quad.colour || a.quad.alpha != b.quad.alpha || a.clip != b.clip) {
        return false;
    }
    for (int corner = 0; corner < 4; ++corner) {
        if (a.quad.corners[corner].x != b.quad.corners[corner].x ||
            a.quad.corners[corner].y != b.quad.corners[corner].y) {
            return false;
        }
    }
    return true;
}

// The pointers lead into `commands`, which must stay unchanged while they are used. Clip changes
// and batch ends can be left out, since each quad carries its own clip.
std::vector<const PaintCommand*> quadsOf(const std::vector<PaintCommand>& commands) {
    std::vector<const PaintCommand*> quads;
    for (const PaintCommand& command : commands) {
        if (command.kind == PaintCommand::Kind::Quad) {
            quads.push_back(&command);
        }
    }
    return quads;
}

int toPixel(double value) {
    // Converting a double outside the range of int is undefined, so it is clamped first; the limit
    // also leaves room for the one-pixel margins added later.
    return static_cast<int>(std::clamp(value, -1e9, 1e9));
}

// Disjoint parts; a new part swallows every part it overlaps.
class Parts {
public:
    void add(PixelArea part) {
        if (part.isEmpty()) {
            return;
        }
        // The search restarts after each merge, as the larger part may now overlap one already
        // passed: with 0-10 and 20-30 held, adding 5-25 gives first 0-25, then 0-30. Erasing also
        // invalidates the iterator, hence the break.
        for (bool merged = true; merged;) {
            merged = false;
            for (auto it = parts_.begin(); it != parts_.end(); ++it) {
                if (it->overlaps(part)) {
                    part = part.unionWith(*it);
                    parts_.erase(it);
                    merged = true;
                    break;
                }
            }
        }
        parts_.push_back(part);
        // A seventh part makes all of them collapse into their common bounds, so at most MAX_PARTS
        // remain.
        if (parts_.size() > MAX_PARTS) {
            PixelArea all = parts_.front();
            for (const PixelArea& each : parts_) {
                all = all.unionWith(each);
            }
            parts_ = {all};
        }
    }
    // A part that cuts `pixels` without holding them, if any.
    const PixelArea* cutting(const PixelArea& pixels) const {
        for (const PixelArea& part : parts_) {
            if (part.overlaps(pixels) && !part.holds(pixels)) {
                return &part;
            }
        }
        return nullptr;
    }
    std::vector<PixelArea> take() { return std::move(parts_); }

private:
    std::vector<PixelArea> parts_;
};

} // namespace

bool PixelArea::overlaps(const PixelArea& other) const {
    return !intersection(other).isEmpty();
}

bool PixelArea::holds(const PixelArea& other) const {
    // An empty area is held by any other, so a quad that touches no pixels is never reported as
    // cut.
    return other.isEmpty() || (left <= other.left && top <= other.top && right >= other.right &&
                               bottom >= other.bottom);
}

PixelArea PixelArea::unionWith(const PixelArea& other) const {
    // An empty area is ignored, so its coordinates cannot stretch the result.
    if (isEmpty()) {
        return other;
    }
    if (other.isEmpty()) {
        return *this;
    }
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

PixelArea PixelArea::intersection(const PixelArea& other) const {
    // Areas that lie apart give crossed edges, such as left 20 and right 10; overlaps relies on
    // isEmpty to recognise them.
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

PixelArea touchedPixels(const PaintedQuad& quad, const std::optional<Rectangle>& clip,
                        const PixelArea& screen) {
    double left = quad.corners[0].x;
    double right = left;
    double top = quad.corners[0].y;
    double bottom = top;
    for (const Point& corner : quad.corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    // Rounded outwards with a pixel to spare on each side: corners from 10.2 to 19.5 give 9 to 21.
    PixelArea pixels{toPixel(std::floor(left)) - 1, toPixel(std::floor(top)) - 1,
                     toPixel(std::ceil(right)) + 1, toPixel(std::ceil(bottom)) + 1};
    if (clip) {
        // Backends round a clip's edges to the nearest pixel.
        pixels = pixels.intersection({toPixel(std::round(clip->x)), toPixel(std::round(clip->y)),
                                      toPixel(std::round(clip->right())),
                                      toPixel(std::round(clip->bottom()))});
    }
    // A quad wholly off the screen ends up empty here, and Parts::add then ignores it.
    return pixels.intersection(screen);
}

bool drawsTheSameWhenClipped(const PaintedQuad& quad) {
    const Point* c = quad.corners;
    // The strict comparisons also turn away mirrored and flat quads, not just rotated or skewed
    // ones.
    const bool upright = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x &&
                         c[1].x == c[2].x && c[1].x > c[0].x && c[3].y > c[0].y;
    if (!upright) {
        return false;
    }
    if (!quad.source) {
        return true;
    }
    const Rectangle& region = quad.region;
    const bool onWholeTexels =
        std::floor(region.x) == region.x && std::floor(region.y) == region.y &&
        std::floor(region.width) == region.width && std::floor(region.height) == region.height;
    // As the backend receives them: single-precision corners.
    const float width = static_cast<float>(c[1].x) - static_cast<float>(c[0].x);
    const float height = static_cast<float>(c[3].y) - static_cast<float>(c[0].y);
    // The texture must be shown at one texel per pixel. The position may be fractional: a region
    // 64 wide drawn from 10.5 to 74.5 passes.
    return onWholeTexels && width == static_cast<float>(region.width) &&
           height == static_cast<float>(region.height);
}

std::vector<PixelArea> redrawDamage(const std::vector<PaintCommand>& before,
                                    const std::vector<PaintCommand>& now, const PixelArea& screen) {
    const std::vector<const PaintCommand*> was = quadsOf(before);
    const std::vector<const PaintCommand*> is = quadsOf(now);
    Parts parts;
    auto addQuad = [&](const PaintCommand& command) {
        parts.add(touchedPixels(command.quad, command.clip, screen));
    };
    if (was.size() == is.size()) {
        // The same quads, some of them moved or changed: each pair compared on its own.
        for (std::size_t i = 0; i < is.size(); ++i) {
            if (!sameQuad(*was[i], *is[i])) {
                // The old place must be drawn again to show what was behind the quad, the new one
                // to show the quad itself.
                addQuad(*was[i]);
                addQuad(*is[i]);
            }
        }
    } else {
        // Quads came or went: what lies between the common start and the common end changed.
        std::size_t start = 0;
        while (start < was.size() && start < is.size() && sameQuad(*was[start], *is[start])) {
            ++start;
        }
        std::size_t end = 0;
        // Stopping at `start` keeps a quad from being matched from both ends: going from A A B to
        // A B, start and end are both 1, which leaves the second A as the change.
        while (end < was.size() - start && end < is.size() - start &&
               sameQuad(*was[was.size() - 1 - end], *is[is.size() - 1 - end])) {
            ++end;
        }
        for (std::size_t i = start; i < was.size() - end; ++i) {
            addQuad(*was[i]);
        }
        for (std::size_t i = start; i < is.size() - end; ++i) {
            addQuad(*is[i]);
        }
    }
    // Parts grow until no quad that a clip could change is cut by an edge of one.
    for (bool grown = true; grown;) {
        // A part that grew may now cut a quad checked earlier, so the whole list is walked again.
        // It ends because a quad, once added, stays inside one part and is not added twice.
        grown = false;
        for (const PaintCommand* command : is) {
            if (drawsTheSameWhenClipped(command->quad)) {
                continue;
            }
            const PixelArea pixels = touchedPixels(command->quad, command->clip, screen);
            if (parts.cutting(pixels)) {
                parts.add(pixels);
                grown = true;
            }
        }
    }
    return parts.take();
}

} // namespace display
