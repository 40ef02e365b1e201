#include "platform/sdl/SdlRendererPainter.h"

#include "display/DisplayObject.h"
#include "platform/sdl/SdlTextureSource.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

SDL_Rect pixelRectangle(const display::Rectangle& rectangle) {
    const int left = static_cast<int>(std::lround(rectangle.x));
    const int top = static_cast<int>(std::lround(rectangle.y));
    return {left, top, static_cast<int>(std::lround(rectangle.right())) - left,
            static_cast<int>(std::lround(rectangle.bottom())) - top};
}

} // namespace

void SdlRendererPainter::paintTree(const display::DisplayObject& top) {
    top.paint(*this, display::Matrix(), 1);
    endBatch();
}

void SdlRendererPainter::paintPlaced(const display::DisplayObject& object,
                                     const display::Matrix& toScreen, double alpha) {
    object.paintPlaced(*this, toScreen, alpha);
    endBatch();
}

void SdlRendererPainter::drawQuad(const display::PaintedQuad& quad) {
    if (clippedAway_) {
        return;
    }
    SDL_Texture* texture = nullptr;
    bool opaque = true;
    if (quad.source) {
        const auto* source = dynamic_cast<const SdlTextureSource*>(quad.source);
        if (!source || !source->texture()) {
            return; // not this renderer's, or its pixels are gone
        }
        texture = source->texture();
        opaque = source->opaque();
    }
    const Uint8 alpha = static_cast<Uint8>(std::lround(std::clamp(quad.alpha, 0.0, 1.0) * 255));
    // Opaque pixels at full alpha replace what lies below: no blending needed, which is much
    // faster for the software renderer.
    const SDL_BlendMode blend = opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (!vertices_.empty() && (texture != batchTexture_ || blend != batchBlend_)) {
        endBatch();
    }
    batchTexture_ = texture;
    batchBlend_ = blend;

    const SDL_Color colour{static_cast<Uint8>(quad.colour >> 16),
                           static_cast<Uint8>(quad.colour >> 8), static_cast<Uint8>(quad.colour),
                           alpha};
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (quad.source) {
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
    for (int index : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(first + index);
    }
}

void SdlRendererPainter::endBatch() {
    if (vertices_.empty()) {
        return;
    }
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
    clippedAway_ = false;
    if (clip) {
        const SDL_Rect rectangle = pixelRectangle(*clip);
        // A clip narrower than a pixel holds nothing, and SDL must not take it for no clip.
        clippedAway_ = rectangle.w <= 0 || rectangle.h <= 0;
        SDL_RenderSetClipRect(renderer_, &rectangle);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

} // namespace platform
