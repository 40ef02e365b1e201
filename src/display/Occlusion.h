#pragma once

#include "display/PaintRecording.h"
#include "display/RedrawDamage.h"

#include <functional>
#include <vector>

namespace display {

// The quads of a recorded frame that replace the pixels below them whole (an opaque picture
// copied without blending, say), as the backend that plays the frame tells: what lies wholly
// under one of them drawn later need not be drawn, nor the screen cleared under any of them.
class Occlusion {
public:
    // The pixels that `command` replaces whole, as the backend draws it; empty for a quad it
    // blends, and for anything else.
    using ReplacedPixels = std::function<PixelArea(const PaintCommand&)>;

    // Nothing covered: every quad drawn, the screen cleared everywhere.
    Occlusion() = default;
    Occlusion(const std::vector<PaintCommand>& commands, const ReplacedPixels& replaced);

    // Whether `pixels`, all that the command at `index` may touch, lie under one quad drawn
    // after it.
    bool hidden(std::size_t index, const PixelArea& pixels) const;
    // The pixels of `area` to clear before the frame is drawn: all but those that a quad of
    // some size replaces (under a small one, clearing costs less than cutting around it), as
    // rectangles that do not overlap.
    std::vector<PixelArea> uncovered(const PixelArea& area) const;

private:
    struct Cover {
        std::size_t index;
        PixelArea pixels;
    };
    std::vector<Cover> covers_;
};

} // namespace display
