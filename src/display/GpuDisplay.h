#pragma once

#include "display/Matrix.h"
#include "display/PixelBuffer.h"
#include "display/TextureSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace display {

class DisplayObject;

// A picture being decoded into a texture ahead of need, whose texture is taken when it is
// needed.
class TextureDecode {
public:
    virtual ~TextureDecode() = default;
    // Waits for the decoding to end, then gives the texture, or null with `error` set. Once, on
    // the main thread.
    virtual std::shared_ptr<TextureSource> take(std::string& error) = 0;
};

// The width and height of a picture, in pixels.
struct PictureSize {
    int width = 0;
    int height = 0;
};

// What the display framework needs from the drawing backend: textures made from decoded
// pixels, pictures decoded away from the main thread, and trees drawn on the screen or into
// textures. Every call is made on the main thread.
class GpuDisplay {
public:
    using DecodeCall = std::function<void(std::shared_ptr<PixelBuffer> pixels, std::string error)>;
    // The texture, or null and why it could not be decoded (null with no reason: the backend
    // could not make the texture and said so itself).
    using TextureCall =
        std::function<void(std::shared_ptr<TextureSource> source, std::string error)>;
    using ContextLostCall = std::function<void()>;
    using ContextLostId = std::uint64_t;

    virtual ~GpuDisplay() = default;

    // A texture holding `pixels`.
    virtual std::shared_ptr<TextureSource> createTexture(const PixelBuffer& pixels) = 0;
    // A texture that trees can be drawn into, transparent at first.
    virtual std::shared_ptr<TextureSource> createRenderTarget(int width, int height) = 0;

    // Decodes the bytes of a picture file (PNG) off the main thread; `done` runs later on the
    // main thread, never inside this call, with the pixels, or with null and the reason.
    virtual void decodePicture(std::string bytes, DecodeCall done) = 0;
    // Decodes the bytes of a picture file into a texture, the pixels only ever needed there: a
    // backend may write them straight into the texture's memory off the main thread. `done`
    // runs as decodePicture's does. By default: decodePicture, then createTexture.
    virtual void decodeTexture(std::string bytes, TextureCall done);
    // As decodeTexture, for a texture taken later; work that nothing waits for (headless frames
    // included) until it is taken.
    virtual std::shared_ptr<TextureDecode> decodeTextureAhead(std::string bytes) = 0;
    // The size the header of a picture file declares, without decoding it; none when the
    // header does not hold up or the backend cannot tell. By default: none.
    virtual std::optional<PictureSize> pictureSize(std::string_view bytes) const;

    // Draws the tree under `top` on the screen, cleared to black first. A backend whose screen
    // keeps its pixels may draw again only what changed since the tree it drew last.
    virtual void drawTree(const DisplayObject& top) = 0;
    // What the screen shows can no longer be trusted (a window uncovered or resized): the next
    // tree is drawn whole.
    virtual void forgetScreen() {}
    // Draws `object` into `target` (a render target) as `matrix` places it and with `alpha`.
    virtual void drawInto(TextureSource& target, const DisplayObject& object, const Matrix& matrix,
                          double alpha) = 0;
    // Makes `target` transparent again.
    virtual void clearTarget(TextureSource& target) = 0;
    // The pixels of `target` (a render target) as they are now; none where the backend cannot
    // read them back. By default: none.
    virtual std::optional<PixelBuffer> readPixels(TextureSource& target);

    // Calls made when the drawing context was lost and is back: textures have lost their
    // pixels and the screen must be drawn again.
    ContextLostId addContextLostCall(ContextLostCall call);
    void removeContextLostCall(ContextLostId id);

protected:
    void notifyContextLost();

private:
    std::vector<std::pair<ContextLostId, ContextLostCall>> contextLostCalls_;
    ContextLostId nextContextLostId_ = 1;
};

} // namespace display
