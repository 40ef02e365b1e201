#pragma once

#include "display/GpuDisplay.h"
#include "platform/WindowFit.h"
#include "platform/sdl/SdlRendererPainter.h"
#include "platform/sdl/SdlTextureDecoder.h"

#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlTextureSource;

// The display's drawing backend on an SDL renderer: textures in the renderer's format,
// pictures decoded on a worker thread, trees painted in batches of textured triangles.
// Textures that outlive it stop drawing; it must go before its renderer does.
class SdlGpuDisplay : public display::GpuDisplay {
public:
    // Pictures decode on a worker of `workers`.
    SdlGpuDisplay(SDL_Renderer* renderer, SdlTextureDecoder::Post post,
                  WorkerGroup* workers = nullptr);
    ~SdlGpuDisplay() override;

    std::shared_ptr<display::TextureSource>
    createTexture(const display::PixelBuffer& pixels) override;
    std::shared_ptr<display::TextureSource> createRenderTarget(int width, int height) override;
    void decodePicture(std::string bytes, DecodeCall done) override;
    void drawTree(const display::DisplayObject& top) override;
    void drawInto(display::TextureSource& target, const display::DisplayObject& object,
                  const display::Matrix& matrix, double alpha) override;
    void clearTarget(display::TextureSource& target) override;

    // How the screen shows the stage from now on. Unless the fit is the identity, trees are
    // drawn at the stage's size into a texture of their own, which is scaled into place; the
    // margins take the mean colour of the picture's outermost row or column beside them: the
    // colour of its background there.
    void setFit(const WindowFit& fit) { fit_ = fit; }
    const WindowFit& fit() const { return fit_; }

    // The renderer's reset events: render targets lost their content, or (`deviceLost`) every
    // texture is gone and must be made and filled again.
    void handleRenderReset(bool deviceLost);

    SdlTextureDecoder& decoder() { return decoder_; }
    SdlRendererPainter& painter() { return painter_; }

private:
    void keep(const std::shared_ptr<SdlTextureSource>& source);
    // Runs `draw` with `target` as the renderer's target, then the previous target again.
    void withTarget(display::TextureSource& target, const std::function<void()>& draw);
    // The texture of the stage's size that a fitted screen is drawn into; null when it cannot
    // be made.
    SDL_Texture* stagePicture();
    // Shows the stage's picture, the renderer's target, on the screen where the fit places it,
    // with its margins.
    void showFitted();
    // The mean colour of `pixels` of the renderer's target.
    SDL_Color meanColour(const SDL_Rect& pixels);

    SDL_Renderer* renderer_;
    SdlTextureDecoder decoder_;
    SdlRendererPainter painter_;
    std::vector<std::weak_ptr<SdlTextureSource>> sources_;
    WindowFit fit_;
    SDL_Texture* stagePicture_ = nullptr;
};

} // namespace platform
