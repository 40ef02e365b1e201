#pragma once

#include "display/Occlusion.h"
#include "display/OpaqueBands.h"
#include "display/PaintRecording.h"
#include "display/Painter.h"

#include <SDL.h>
#include <vector>

namespace display {
class DisplayObject;
}

namespace platform {

// Paints through SDL_RenderGeometry: consecutive quads of one texture and blend mode go out
// as one batch of triangles carrying position, texture coordinates, tint and alpha.
//
// Blending is most of the software renderer's cost, and large pictures are mostly opaque: a
// picture that the software renderer copies pixel for pixel (axis-aligned, unscaled, on whole
// pixels, at full alpha) is drawn band by band, its opaque runs without blending. Each part is
// the same quad clipped to its pixels, so the picture is exactly the one drawn whole.
class SdlRendererPainter : public display::Painter {
public:
    explicit SdlRendererPainter(SDL_Renderer* renderer);

    // Paints the tree under `top` (placed by its own transformation) and sends the last batch.
    void paintTree(const display::DisplayObject& top);
    // Paints `object` as `toScreen` places it, with `alpha`, and sends the last batch.
    void paintPlaced(const display::DisplayObject& object, const display::Matrix& toScreen,
                     double alpha);

    // Plays a recorded tree; with `limit`, only the quads that reach into it, clipped to it.
    // Quads that `occlusion` finds hidden there are left out.
    void replay(const std::vector<display::PaintCommand>& commands,
                const std::optional<SDL_Rect>& limit, const display::Occlusion& occlusion = {});
    // The pixels a recorded quad replaces whole when this painter draws it: those of an opaque
    // picture or colour at full alpha, upright on whole pixels, inside its clip; empty when it
    // is blended or cannot be told to the pixel.
    display::PixelArea replacedPixels(const display::PaintCommand& command) const;

    void drawQuad(const display::PaintedQuad& quad) override;
    void endBatch() override;

    // Off: every picture with transparent pixels is blended whole (the reference drawing).
    void setOpaquePartsUnblended(bool unblended) { opaquePartsUnblended_ = unblended; }
    // Parts drawn without blending so far.
    long unblendedParts() const { return unblendedParts_; }
    // Quads of replayed trees left out under opaque ones so far.
    long hiddenQuads() const { return hiddenQuads_; }
    bool isSoftware() const { return software_; }

protected:
    void applyClip(const std::optional<display::Rectangle>& clip) override;

private:
    // One rectangle of screen pixels of a split picture.
    struct Part {
        SDL_Rect pixels;
        bool blend;
    };
    // The parts of `quad` by the bands of its picture; none when it is to be drawn whole.
    static std::vector<Part> split(const display::PaintedQuad& quad,
                                   const std::vector<display::OpaqueBand>& bands);
    void drawParts(const display::PaintedQuad& quad, SDL_Texture* texture, SDL_Color colour,
                   const std::vector<Part>& parts);
    void appendQuad(const display::PaintedQuad& quad, SDL_Color colour);
    // The renderer's clip: the current clip inside the limit (none: the whole target).
    std::optional<SDL_Rect> clipPixels() const;
    void setRendererClip();

    SDL_Renderer* renderer_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    std::optional<display::Rectangle> clip_;
    std::optional<SDL_Rect> limit_;
    bool clippedAway_ = false;
    bool software_;
    bool opaquePartsUnblended_;
    long unblendedParts_ = 0;
    long hiddenQuads_ = 0;
};

} // namespace platform
