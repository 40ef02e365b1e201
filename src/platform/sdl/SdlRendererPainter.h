#pragma once

#include "display/Painter.h"

#include <SDL.h>
#include <vector>

namespace display {
class DisplayObject;
}

namespace platform {

// Paints through SDL_RenderGeometry: consecutive quads of one texture and blend mode go out
// as one batch of triangles carrying position, texture coordinates, tint and alpha.
class SdlRendererPainter : public display::Painter {
public:
    explicit SdlRendererPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Paints the tree under `top` (placed by its own transformation) and sends the last batch.
    void paintTree(const display::DisplayObject& top);
    // Paints `object` as `toScreen` places it, with `alpha`, and sends the last batch.
    void paintPlaced(const display::DisplayObject& object, const display::Matrix& toScreen,
                     double alpha);

    void drawQuad(const display::PaintedQuad& quad) override;
    void endBatch() override;

protected:
    void applyClip(const std::optional<display::Rectangle>& clip) override;

private:
    SDL_Renderer* renderer_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    bool clippedAway_ = false;
};

} // namespace platform
