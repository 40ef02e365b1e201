#pragma once

#include "display/DisplayReport.h"
#include "display/GpuDisplay.h"
#include "display/RedrawDamage.h"
#include "platform/WindowFit.h"
#include "platform/sdl/SdlRendererPainter.h"
#include "platform/sdl/SdlTextureDecoder.h"

#include <cstdint>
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
    // Pictures decode on a worker of `workers`; what cannot be made is told to `report`.
    SdlGpuDisplay(SDL_Renderer* renderer, SdlTextureDecoder::Post post, display::ReportCall report,
                  WorkerGroup* workers = nullptr);
    ~SdlGpuDisplay() override;

    std::shared_ptr<display::TextureSource>
    createTexture(const display::PixelBuffer& pixels) override;
    std::shared_ptr<display::TextureSource> createRenderTarget(int width, int height) override;
    void decodePicture(std::string bytes, DecodeCall done) override;
    // A PNG picture, where the renderer draws in memory, is decoded straight into its texture,
    // whose memory the decoder is lent until the outcome comes back.
    void decodeTexture(std::string bytes, TextureCall done) override;
    // On workers of their own, outside `workers`: headless frames do not wait for them.
    std::shared_ptr<display::TextureDecode> decodeTextureAhead(std::string bytes) override;
    // From the PNG header, its checksum unread.
    std::optional<display::PictureSize> pictureSize(std::string_view bytes) const override;
    // Draws the tree again only where its quads changed when the screen kept the last frame
    // (a software surface, or the stage's picture): the parts are played over what is there,
    // which gives the pixels of a whole drawing.
    void drawTree(const display::DisplayObject& top) override;
    void forgetScreen() override { screenKept_ = false; }
    // Off: the screen is cleared everywhere and every quad drawn, even those wholly under an
    // opaque one drawn later (the drawing that skipping them must equal).
    void setCoveredPixelsSkipped(bool skipped) { coveredPixelsSkipped_ = skipped; }
    // The parts of the screen the last tree was drawn into (none: nothing had changed).
    const std::vector<display::PixelArea>& lastParts() const { return lastParts_; }
    void drawInto(display::TextureSource& target, const display::DisplayObject& object,
                  const display::Matrix& matrix, double alpha) override;
    void clearTarget(display::TextureSource& target) override;
    // In the renderer's own order of channels, changed to red, green, blue, alpha on the way.
    std::optional<display::PixelBuffer> readPixels(display::TextureSource& target) override;

    // How the screen shows the stage from now on. Unless the fit is the identity, trees are
    // drawn at the stage's size into a texture of their own, which is scaled into place; the
    // margins take the middle colour (each channel's median) of the picture's outermost row or
    // column beside them: the colour of its background there, not tinted by the few elements
    // that reach the edge.
    void setFit(const WindowFit& fit) { fit_ = fit; }
    const WindowFit& fit() const { return fit_; }

    // The renderer's reset events: render targets lost their content, or (`deviceLost`) every
    // texture is gone and must be made and filled again.
    void handleRenderReset(bool deviceLost);

    SdlTextureDecoder& decoder() { return decoder_; }
    SdlRendererPainter& painter() { return painter_; }

private:
    void keep(const std::shared_ptr<SdlTextureSource>& source);
    // "display: `what`: " and SDL's last error, to the report.
    void reportFailure(const std::string& what) const;
    // A texture of the size of the PNG picture in `bytes` for the decoder to write it into; null
    // when the picture cannot be written in place, or is beyond the limit.
    std::shared_ptr<SdlTextureSource> textureToWrite(const std::string& bytes);
    // Runs `draw` with `target` as the renderer's target, then the previous target again.
    void withTarget(display::TextureSource& target, const std::function<void()>& draw);
    // The texture of the stage's size that a fitted screen is drawn into; null when it cannot
    // be made.
    SDL_Texture* stagePicture();
    // Shows the stage's picture, the renderer's target, on the screen where the fit places it,
    // with its margins.
    void showFitted();
    // The median of each channel over `pixels` of the renderer's target.
    SDL_Color middleColour(const SDL_Rect& pixels);
    // The parts of the screen to draw `recording_` into; one covering `screen` when the
    // screen does not hold the last frame drawn into `picture`.
    std::vector<display::PixelArea> partsToDraw(SDL_Texture* picture,
                                                const display::PixelArea& screen) const;

    SDL_Renderer* renderer_;
    display::ReportCall report_;
    SdlTextureDecoder decoder_;
    SdlTextureDecoder aheadDecoder_;
    SdlRendererPainter painter_;
    PictureLimit limit_;
    std::vector<std::weak_ptr<SdlTextureSource>> sources_;
    WindowFit fit_;
    SDL_Texture* stagePicture_ = nullptr;
    // The tree drawn last and the one being drawn.
    display::PaintRecording drawn_;
    display::PaintRecording recording_;
    // Whether the screen still shows `drawn_`, drawn into `drawnPicture_` over `drawnScreen_`
    // with textures as of `drawnContent_`.
    std::vector<display::PixelArea> lastParts_;
    bool screenKept_ = false;
    bool coveredPixelsSkipped_ = true;
    SDL_Texture* drawnPicture_ = nullptr;
    display::PixelArea drawnScreen_;
    std::uint64_t drawnContent_ = 0;
};

} // namespace platform
