#pragma once

#include "display/GpuDisplay.h"
#include "platform/sdl/SdlRendererPainter.h"
#include "platform/sdl/SdlTextureDecoder.h"

#include <memory>
#include <vector>

struct SDL_Renderer;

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

    // The renderer's reset events: render targets lost their content, or (`deviceLost`) every
    // texture is gone and must be made and filled again.
    void handleRenderReset(bool deviceLost);

    SdlTextureDecoder& decoder() { return decoder_; }
    SdlRendererPainter& painter() { return painter_; }

private:
    void keep(const std::shared_ptr<SdlTextureSource>& source);
    // Runs `draw` with `target` as the renderer's target, then the screen again.
    void withTarget(display::TextureSource& target, const std::function<void()>& draw);

    SDL_Renderer* renderer_;
    SdlTextureDecoder decoder_;
    SdlRendererPainter painter_;
    std::vector<std::weak_ptr<SdlTextureSource>> sources_;
};

} // namespace platform
