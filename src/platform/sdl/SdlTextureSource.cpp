#include "platform/sdl/SdlTextureSource.h"

#include "display/PixelBuffer.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// The renderer's own format (with alpha), so that drawing needs no conversion.
Uint32 textureFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        for (Uint32 index = 0; index < info.num_texture_formats; ++index) {
            if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[index])) {
                return info.texture_formats[index];
            }
        }
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

// Whether the renderer draws in memory: its textures are surfaces that pictures are written into
// in place, with no copy to send anywhere.
bool drawsInMemory(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Pictures smaller than this many pixels are drawn whole: splitting would cost more calls
// than the blending it saves.
constexpr long BANDED_AREA = 128 * 128;
// Rows per opaque band: fine enough to follow soft edges and rounded corners.
constexpr int BAND_HEIGHT = 8;
// The most bytes of a picture converted to the texture's format at once.
constexpr int UPLOAD_BAND_BYTES = 256 * 1024;

// Writes `rows` rows of `width` RGBA pixels from `from` in the texture's `format` at `to`. The
// renderer's usual ARGB8888 differs from RGBA on a little-endian machine only by red and blue
// trading places, which a loop of ours does several times faster than SDL's general conversion,
// on the main thread where the load waits for it. False when the conversion failed.
bool convertRows(const std::uint8_t* from, int width, int rows, Uint32 format, void* to,
                 int toPitch) {
    const int fromPitch = width * 4;
    if (SDL_PIXELFORMAT_RGBA32 != SDL_PIXELFORMAT_ABGR8888 || format != SDL_PIXELFORMAT_ARGB8888) {
        return SDL_ConvertPixels(width, rows, SDL_PIXELFORMAT_RGBA32, from, fromPitch, format, to,
                                 toPitch) == 0;
    }
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* row = from + static_cast<std::size_t>(y) * fromPitch;
        auto* words = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(to) +
                                                static_cast<std::size_t>(y) * toPitch);
        for (int x = 0; x < width; ++x) {
            Uint32 word;
            std::memcpy(&word, row + static_cast<std::size_t>(x) * 4, 4);
            words[x] = (word & 0xFF00FF00u) | ((word & 0xFFu) << 16) | ((word >> 16) & 0xFFu);
        }
    }
    return true;
}

} // namespace

SdlTextureSource::Opacity SdlTextureSource::opacityOf(const display::PixelBuffer& pixels) {
    Opacity opacity;
    opacity.opaque = pixels.isOpaque();
    if (!opacity.opaque && static_cast<long>(pixels.width) * pixels.height >= BANDED_AREA) {
        opacity.bands = display::opaqueBands(pixels, BAND_HEIGHT);
    }
    return opacity;
}

std::shared_ptr<SdlTextureSource>
SdlTextureSource::createToWrite(SDL_Renderer* renderer, int width, int height,
                                const std::function<bool(std::uint32_t format)>& canWrite) {
    if (!drawsInMemory(renderer) || !canWrite(textureFormat(renderer))) {
        return nullptr;
    }
    std::shared_ptr<SdlTextureSource> source = create(renderer, Kind::Picture, width, height, {});
    if (!source) {
        return nullptr;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(source->texture_, nullptr, &pixels, &pitch) != 0) {
        return nullptr;
    }
    source->locked_ = true;
    if (pitch != width * 4) {
        return nullptr; // rows with a gap: not the layout a writer is given
    }
    source->memory_ = {
        static_cast<std::uint8_t*>(pixels), width, height, pitch, textureFormat(renderer),
        std::make_shared<MemoryLoan>()};
    return source;
}

std::shared_ptr<SdlTextureSource> SdlTextureSource::create(SDL_Renderer* renderer, Kind kind,
                                                           int width, int height, Opacity opacity) {
    // A picture of a renderer that draws in memory is written in place (streaming); elsewhere it
    // is sent to the device once (static).
    const int access = kind == Kind::Target      ? SDL_TEXTUREACCESS_TARGET
                       : drawsInMemory(renderer) ? SDL_TEXTUREACCESS_STREAMING
                                                 : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, textureFormat(renderer), access, width, height);
    if (!texture) {
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_shared<SdlTextureSource>(renderer, texture, kind, width, height,
                                              std::move(opacity));
}

SdlTextureSource::SdlTextureSource(SDL_Renderer* renderer, SDL_Texture* texture, Kind kind,
                                   int width, int height, Opacity opacity)
    : TextureSource(width, height), renderer_(renderer), texture_(texture), kind_(kind),
      opacity_(std::move(opacity)) {}

SdlTextureSource::~SdlTextureSource() {
    release();
}

void SdlTextureSource::detach() {
    release();
    renderer_ = nullptr;
}

void SdlTextureSource::recreate() {
    if (!renderer_ || isDisposed()) {
        return;
    }
    release();
    if (std::shared_ptr<SdlTextureSource> fresh =
            create(renderer_, kind_, width(), height(), opacity_)) {
        std::swap(texture_, fresh->texture_);
    }
    markPixelsLost();
}

void SdlTextureSource::written(Opacity opacity) {
    memory_ = {};
    opacity_ = std::move(opacity);
    if (locked_) {
        SDL_UnlockTexture(texture_);
        locked_ = false;
    }
}

void SdlTextureSource::upload(const display::PixelBuffer& pixels) {
    if (!texture_ || locked_ || pixels.width != width() || pixels.height != height()) {
        return;
    }
    Uint32 format = 0;
    int access = 0;
    SDL_QueryTexture(texture_, &format, &access, nullptr, nullptr);
    const int pitch = width() * 4;
    void* place = nullptr;
    int placePitch = 0;
    if (access == SDL_TEXTUREACCESS_STREAMING &&
        SDL_LockTexture(texture_, nullptr, &place, &placePitch) == 0) {
        // Converted straight into the texture's memory.
        convertRows(pixels.bytes.data(), width(), height(), format, place, placePitch);
        SDL_UnlockTexture(texture_);
        return;
    }
    if (format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(texture_, nullptr, pixels.bytes.data(), pitch);
        return;
    }
    // Converted a band of rows at a time: a large picture needs no second copy of itself.
    const int bandRows = std::max(1, UPLOAD_BAND_BYTES / pitch);
    std::vector<std::uint8_t> converted(static_cast<std::size_t>(pitch) *
                                        static_cast<std::size_t>(std::min(bandRows, height())));
    for (int top = 0; top < height(); top += bandRows) {
        const SDL_Rect band{0, top, width(), std::min(bandRows, height() - top)};
        if (!convertRows(pixels.bytes.data() + static_cast<std::size_t>(top) * pitch, band.w,
                         band.h, format, converted.data(), pitch)) {
            return;
        }
        SDL_UpdateTexture(texture_, &band, converted.data(), pitch);
    }
}

void SdlTextureSource::release() {
    if (memory_.loan) {
        memory_.loan->takeBack();
        memory_ = {};
    }
    if (locked_) {
        SDL_UnlockTexture(texture_);
        locked_ = false;
    }
    if (texture_) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
}

} // namespace platform
