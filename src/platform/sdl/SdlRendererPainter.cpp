/*
 * Turns painted quads into SDL_RenderGeometry calls, gathering consecutive quads that share a
 * texture and blend mode into one batch. Quads come from a display tree or from a replayed
 * recording; drawQuad picks the blend mode and may pass a partly transparent picture to split and
 * drawParts. Pending vertices belong to batchTexture_ and batchBlend_, so endBatch must flush them
 * before the texture, blend mode or clip changes, and before a tree or replay is finished. The
 * clip in force is clip_ cut down to limit_, which setRendererClip hands to the renderer.
 */
#include "platform/sdl/SdlRendererPainter.h"

#include "display/DisplayObject.h"
#include "display/RedrawDamage.h"
#include "platform/sdl/SdlTextureSource.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {

namespace {

// A split draws the picture once per part: below this many unblended pixels it is drawn whole.
constexpr long MIN_UNBLENDED_AREA = 64 * 64;

// Rounds the edges, not the size, so rectangles that share an edge neither overlap nor leave a
// gap: x 10.4 with width 5.2 covers columns 10 to 15, and a neighbour starting at 15.6 begins at
// 16.
SDL_Rect pixelRectangle(const display::Rectangle& rectangle) {
    const int left = static_cast<int>(std::lround(rectangle.x));
    const int top = static_cast<int>(std::lround(rectangle.y));
    return {left, top, static_cast<int>(std::lround(rectangle.right())) - left,
            static_cast<int>(std::lround(rectangle.bottom())) - top};
}

bool softwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool whole(float value) {
    return std::floor(value) == value;
}

// A quad's corners as the renderer receives them: in single precision.
struct Corners {
    explicit Corners(const display::PaintedQuad& quad) {
        for (int corner = 0; corner < 4; ++corner) {
            x[corner] = static_cast<float>(quad.corners[corner].x);
            y[corner] = static_cast<float>(quad.corners[corner].y);
        }
    }
    // On whole pixels that an int holds.
    bool onPixels() const {
        // The bound keeps the later casts to int in range and also turns away infinity, which
        // equals its own floor.
        auto pixel = [](float value) { return whole(value) && std::abs(value) < 1e9f; };
        return std::all_of(x, x + 4, pixel) && std::all_of(y, y + 4, pixel);
    }
    // True for upright and mirrored quads alike; a quarter turn fails, since corners 0 and 1 then
    // differ in y.
    bool axisAligned() const {
        return y[0] == y[1] && y[2] == y[3] && x[0] == x[3] && x[1] == x[2];
    }

    // In an unflipped quad the corners run clockwise from the top left: 0 and 1 span the top edge,
    // 2 and 3 the bottom, 0 and 3 the left.
    float x[4];
    float y[4];
};

// Rounds to the nearest step, so an alpha of 0.999 (254.7) already counts as 255 and can take the
// unblended paths, while 0.5 gives 128.
Uint8 byteAlpha(const display::PaintedQuad& quad) {
    return static_cast<Uint8>(std::lround(std::clamp(quad.alpha, 0.0, 1.0) * 255));
}

// The texture of this renderer that draws `quad`; null for a colour, and when `drawable` is
// set to false: not this renderer's, or its pixels are gone.
const SdlTextureSource* sourceOf(const display::PaintedQuad& quad, bool& drawable) {
    drawable = true;
    if (!quad.source) {
        return nullptr;
    }
    const auto* source = dynamic_cast<const SdlTextureSource*>(quad.source);
    drawable = source && source->texture();
    return source;
}

} // namespace

// Only the software renderer pays for blending enough to gain from splitting, and the copies
// it makes pixel for pixel are clipped without changing a pixel; others draw pictures whole.
SdlRendererPainter::SdlRendererPainter(SDL_Renderer* renderer)
    : renderer_(renderer), software_(softwareRenderer(renderer)), opaquePartsUnblended_(software_) {
}

void SdlRendererPainter::paintTree(const display::DisplayObject& top) {
    top.paint(*this, display::Matrix(), 1);
    // The tree's last quads are still waiting in the batch; without this they would not reach the
    // renderer.
    endBatch();
}

void SdlRendererPainter::paintPlaced(const display::DisplayObject& object,
                                     const display::Matrix& toScreen, double alpha) {
    object.paintPlaced(*this, toScreen, alpha);
    endBatch();
}

// Plays a recording back, confined to `limit` when there is one. The position in `commands` is
// what `occlusion` is asked about, so it has to be built from this same list.
void SdlRendererPainter::replay(const std::vector<display::PaintCommand>& commands,
                                const std::optional<SDL_Rect>& limit,
                                const display::Occlusion& occlusion) {
    limit_ = limit;
    clip_.reset();
    setRendererClip();
    // Without a limit the area spans all ints, so only the quad's own extent and its clip decide
    // which pixels it touches.
    const display::PixelArea area =
        limit ? display::PixelArea{limit->x, limit->y, limit->x + limit->w, limit->y + limit->h}
              : display::PixelArea{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    for (std::size_t index = 0; index < commands.size(); ++index) {
        const display::PaintCommand& command = commands[index];
        switch (command.kind) {
        case display::PaintCommand::Kind::Quad: {
            const display::PixelArea touched =
                display::touchedPixels(command.quad, command.clip, area);
            if (touched.isEmpty()) {
                break;
            }
            if (occlusion.hidden(index, touched)) {
                ++hiddenQuads_;
            } else {
                drawQuad(command.quad);
            }
            break;
        }
        case display::PaintCommand::Kind::EndBatch:
            endBatch();
            break;
        case display::PaintCommand::Kind::Clip:
            // Quads gathered so far were recorded under the previous clip and must be drawn before
            // it is replaced.
            endBatch();
            applyClip(command.clip);
            break;
        }
    }
    endBatch();
    // Limit and clip are dropped again so that painting after the replay is not confined to its
    // part of the screen.
    limit_.reset();
    clip_.reset();
    setRendererClip();
}

void SdlRendererPainter::drawQuad(const display::PaintedQuad& quad) {
    if (clippedAway_) {
        return;
    }
    bool drawable = true;
    const SdlTextureSource* source = sourceOf(quad, drawable);
    if (!drawable) {
        return;
    }
    SDL_Texture* texture = source ? source->texture() : nullptr;
    const bool opaque = !source || source->opaque();
    const Uint8 alpha = byteAlpha(quad);
    // The colour is packed as 0xRRGGBB: the casts keep the low byte after each shift, so 0x336699
    // gives 0x33, 0x66 and 0x99.
    const SDL_Color colour{static_cast<Uint8>(quad.colour >> 16),
                           static_cast<Uint8>(quad.colour >> 8), static_cast<Uint8>(quad.colour),
                           alpha};
    // A quad without a source counts as opaque, so `source` is not null once `!opaque` has held;
    // the order of these tests matters.
    if (opaquePartsUnblended_ && !opaque && alpha == 255 && !source->opaqueBands().empty()) {
        const std::vector<Part> parts = split(quad, source->opaqueBands());
        if (!parts.empty()) {
            drawParts(quad, texture, colour, parts);
            return;
        }
    }
    // Opaque pixels at full alpha replace what lies below: no blending needed, which is much
    // faster for the software renderer.
    const SDL_BlendMode blend = opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // Flushing before the new texture and mode are stored draws the waiting quads with their own,
    // and keeps the painting order.
    if (!vertices_.empty() && (texture != batchTexture_ || blend != batchBlend_)) {
        endBatch();
    }
    batchTexture_ = texture;
    batchBlend_ = blend;
    appendQuad(quad, colour);
}

// The screen pixels this command is certain to overwrite completely, whatever lay below. Any
// doubt, such as transparency, a turned or flipped quad or corners between pixels, gives an empty
// area, which is the cautious answer.
display::PixelArea SdlRendererPainter::replacedPixels(const display::PaintCommand& command) const {
    const display::PaintedQuad& quad = command.quad;
    bool drawable = true;
    const SdlTextureSource* source = sourceOf(quad, drawable);
    if (command.kind != display::PaintCommand::Kind::Quad || !drawable ||
        (source && !source->opaque()) || byteAlpha(quad) != 255) {
        return {};
    }
    const Corners corners(quad);
    const float* x = corners.x;
    const float* y = corners.y;
    // Flipped quads are left out: only the unflipped are known to the pixel.
    if (!corners.axisAligned() || !corners.onPixels() || x[1] <= x[0] || y[3] <= y[0]) {
        return {};
    }
    display::PixelArea pixels{static_cast<int>(x[0]), static_cast<int>(y[0]),
                              static_cast<int>(x[1]), static_cast<int>(y[3])};
    // Rounded by the same function as the renderer's clip, so the pixels claimed here match those
    // really drawn.
    if (command.clip) {
        const SDL_Rect clip = pixelRectangle(*command.clip);
        pixels = pixels.intersection({clip.x, clip.y, clip.x + clip.w, clip.y + clip.h});
    }
    return pixels;
}

// Cuts a picture into screen rectangles that need blending and ones that do not; an empty result
// means it is to be drawn whole. Only rows inside a band get a part, so the bands have to cover
// the region's rows for the parts to add up to the picture. A 100 by 100 picture at x 200, with
// columns 10 to 89 opaque in every row, gives 200-209 blended, 210-289 unblended and 290-299
// blended.
std::vector<SdlRendererPainter::Part>
SdlRendererPainter::split(const display::PaintedQuad& quad,
                          const std::vector<display::OpaqueBand>& bands) {
    const Corners corners(quad);
    const float* x = corners.x;
    const float* y = corners.y;
    const display::Rectangle& region = quad.region;
    const int width = static_cast<int>(region.width);
    const int height = static_cast<int>(region.height);
    const bool onPixels = corners.onPixels() && whole(static_cast<float>(region.x)) &&
                          whole(static_cast<float>(region.y)) && width == region.width &&
                          height == region.height;
    const bool axisAligned = corners.axisAligned();
    // Bands are in picture pixels, so they fit the screen only when one picture pixel covers
    // exactly one screen pixel; absolute values let mirrored quads through.
    const bool unscaled = std::abs(x[1] - x[0]) == width && std::abs(y[3] - y[0]) == height;
    std::vector<Part> parts;
    if (!onPixels || !axisAligned || !unscaled || width <= 0 || height <= 0) {
        return parts;
    }
    const int left = static_cast<int>(std::min(x[0], x[1]));
    const int top = static_cast<int>(std::min(y[0], y[3]));
    // Where [from, to) of the region's columns or rows land on screen, mirrored when flipped.
    auto place = [](int start, int size, bool flipped, int from, int to) {
        return flipped ? std::pair{start + size - to, start + size - from}
                       : std::pair{start + from, start + to};
    };
    const int regionX = static_cast<int>(region.x);
    const int regionY = static_cast<int>(region.y);
    long unblended = 0;
    for (const display::OpaqueBand& band : bands) {
        // Rows are clamped to the region and counted from its top, since the quad may show only a
        // section of the picture.
        const int firstRow = std::max(band.top, regionY) - regionY;
        const int endRow = std::min(band.bottom, regionY + height) - regionY;
        if (firstRow >= endRow) {
            continue;
        }
        const auto [rowTop, rowBottom] = place(top, height, y[3] < y[0], firstRow, endRow);
        // Structured bindings cannot be captured by reference in C++17, so the two rows are copied
        // in by name. Empty strips, as when the opaque run touches an edge, add no part.
        auto add = [&, rowTop = rowTop, rowBottom = rowBottom](int from, int to, bool blend) {
            if (to > from) {
                parts.push_back({{from, rowTop, to - from, rowBottom - rowTop}, blend});
            }
        };
        const int runLeft = std::max(band.left, regionX) - regionX;
        const int runRight = std::min(band.right, regionX + width) - regionX;
        // No opaque pixel of this band lies in the region, but its rows still have to be drawn, as
        // one blended strip.
        if (runLeft >= runRight) {
            add(left, left + width, true);
            continue;
        }
        const auto [opaqueLeft, opaqueRight] = place(left, width, x[1] < x[0], runLeft, runRight);
        add(left, opaqueLeft, true);
        add(opaqueLeft, opaqueRight, false);
        add(opaqueRight, left + width, true);
        unblended += static_cast<long>(opaqueRight - opaqueLeft) * (rowBottom - rowTop);
    }
    if (unblended < MIN_UNBLENDED_AREA) {
        parts.clear();
    }
    return parts;
}

void SdlRendererPainter::drawParts(const display::PaintedQuad& quad, SDL_Texture* texture,
                                   SDL_Color colour, const std::vector<Part>& parts) {
    // Earlier quads lie beneath this picture and were meant for the old clip, so they are drawn
    // before the clip is touched.
    endBatch();
    const std::optional<SDL_Rect> bounds = clipPixels();
    for (const Part& part : parts) {
        SDL_Rect pixels = part.pixels;
        // A part wholly outside the clip is skipped; otherwise `pixels` becomes the overlap, so a
        // part cannot draw past the clip in force.
        if (bounds && !SDL_IntersectRect(&part.pixels, &*bounds, &pixels)) {
            continue;
        }
        SDL_RenderSetClipRect(renderer_, &pixels);
        batchTexture_ = texture;
        batchBlend_ = part.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        // The full quad is submitted for each part and the clip alone picks the pixels, so texture
        // coordinates stay those of the whole drawing.
        appendQuad(quad, colour);
        endBatch();
        unblendedParts_ += part.blend ? 0 : 1;
    }
    // The last part's rectangle is still set as the clip and would cut off whatever is drawn next.
    setRendererClip();
}

void SdlRendererPainter::appendQuad(const display::PaintedQuad& quad, SDL_Color colour) {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (quad.source) {
        // Texture coordinates are fractions of the full texture: a region from 64 to 128 in a
        // texture 256 wide runs from 0.25 to 0.5.
        const float width = static_cast<float>(quad.source->width());
        const float height = static_cast<float>(quad.source->height());
        u0 = static_cast<float>(quad.region.x) / width;
        v0 = static_cast<float>(quad.region.y) / height;
        u1 = static_cast<float>(quad.region.right()) / width;
        v1 = static_cast<float>(quad.region.bottom()) / height;
    }
    const SDL_FPoint textureCorners[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const int first = static_cast<int>(vertices_.size());
    for (int corner = 0; corner < 4; ++corner) {
        vertices_.push_back({{static_cast<float>(quad.corners[corner].x),
                              static_cast<float>(quad.corners[corner].y)},
                             colour,
                             textureCorners[corner]});
    }
    // Two triangles share the diagonal from corner 0 to corner 2. Indices count from the quad's
    // first vertex, so the second quad of a batch uses 4, 5, 6, 4, 6, 7.
    for (int index : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(first + index);
    }
}

void SdlRendererPainter::endBatch() {
    if (vertices_.empty()) {
        return;
    }
    // SDL takes the blend mode from the texture for textured geometry and from the renderer for
    // plain colours.
    if (batchTexture_) {
        SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
    }
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                       static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

void SdlRendererPainter::applyClip(const std::optional<display::Rectangle>& clip) {
    clip_ = clip;
    setRendererClip();
}

// The clip and the limit combined, in whole pixels; no value means that drawing is unconfined.
std::optional<SDL_Rect> SdlRendererPainter::clipPixels() const {
    if (!clip_) {
        return limit_;
    }
    SDL_Rect pixels = pixelRectangle(*clip_);
    if (limit_ && !SDL_IntersectRect(&pixels, &*limit_, &pixels)) {
        // Zero width marks an empty overlap, as for a clip over columns 0-9 and a limit over
        // 20-29, so that setRendererClip sees nothing can be drawn.
        pixels.w = 0;
    }
    return pixels;
}

// Has to run after each change of clip_ or limit_: it also refreshes clippedAway_, by which
// drawQuad drops quads before they are batched.
void SdlRendererPainter::setRendererClip() {
    const std::optional<SDL_Rect> pixels = clipPixels();
    // A clip narrower than a pixel holds nothing, and SDL must not take it for no clip.
    clippedAway_ = pixels && (pixels->w <= 0 || pixels->h <= 0);
    SDL_RenderSetClipRect(renderer_, pixels ? &*pixels : nullptr);
}

} // namespace platform
