#include "display/Occlusion.h"

namespace display {

namespace {

// Each cover may cut what is left to clear into more rectangles, each cleared by a call of its
// own: the pixels under a small one cost less to clear than the calls.
constexpr long MIN_UNCLEARED_AREA = 64 * 64;

// The parts of `area` outside `hole`: up to four rectangles, the rows above and below it at
// full width, the columns beside it between them.
void subtract(const PixelArea& area, const PixelArea& hole, std::vector<PixelArea>& out) {
    const PixelArea inside = area.intersection(hole);
    if (inside.isEmpty()) {
        out.push_back(area);
        return;
    }
    const PixelArea pieces[] = {
        {area.left, area.top, area.right, inside.top},
        {area.left, inside.bottom, area.right, area.bottom},
        {area.left, inside.top, inside.left, inside.bottom},
        {inside.right, inside.top, area.right, inside.bottom},
    };
    for (const PixelArea& piece : pieces) {
        if (!piece.isEmpty()) {
            out.push_back(piece);
        }
    }
}

} // namespace

Occlusion::Occlusion(const std::vector<PaintCommand>& commands, const ReplacedPixels& replaced) {
    for (std::size_t index = 0; index < commands.size(); ++index) {
        if (commands[index].kind != PaintCommand::Kind::Quad) {
            continue;
        }
        const PixelArea pixels = replaced(commands[index]);
        if (!pixels.isEmpty()) {
            covers_.push_back({index, pixels});
        }
    }
}

bool Occlusion::hidden(std::size_t index, const PixelArea& pixels) const {
    for (const Cover& cover : covers_) {
        if (cover.index > index && cover.pixels.holds(pixels)) {
            return true;
        }
    }
    return false;
}

std::vector<PixelArea> Occlusion::uncovered(const PixelArea& area) const {
    std::vector<PixelArea> left = {area};
    std::vector<PixelArea> next;
    for (const Cover& cover : covers_) {
        if (cover.pixels.area() < MIN_UNCLEARED_AREA) {
            continue;
        }
        next.clear();
        for (const PixelArea& piece : left) {
            subtract(piece, cover.pixels, next);
        }
        std::swap(left, next);
    }
    return left;
}

} // namespace display
