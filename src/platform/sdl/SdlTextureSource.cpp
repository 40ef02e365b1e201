#include "platform/sdl/SdlTextureSource.h"

#include "display/PixelBuffer.h"

#include <SDL.h>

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

// Pictures smaller than this many pixels are drawn whole: splitting would cost more calls
// than the blending it saves.
constexpr long BANDED_AREA = 128 * 128;
// Rows per opaque band: fine enough to follow soft edges and rounded corners.
constexpr int BAND_HEIGHT = 8;

} // namespace

std::shared_ptr<SdlTextureSource> SdlTextureSource::create(SDL_Renderer* renderer, Kind kind,
                                                           int width, int height, bool opaque) {
    SDL_Texture* texture = SDL_CreateTexture(
        renderer, textureFormat(renderer),
        kind == Kind::Target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_shared<SdlTextureSource>(renderer, texture, kind, width, height, opaque);
}

SdlTextureSource::SdlTextureSource(SDL_Renderer* renderer, SDL_Texture* texture, Kind kind,
                                   int width, int height, bool opaque)
    : TextureSource(width, height), renderer_(renderer), texture_(texture), kind_(kind),
      opaque_(opaque) {}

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
            create(renderer_, kind_, width(), height(), opaque_)) {
        std::swap(texture_, fresh->texture_);
    }
    markPixelsLost();
}

void SdlTextureSource::upload(const display::PixelBuffer& pixels) {
    if (!texture_ || pixels.width != width() || pixels.height != height()) {
        return;
    }
    if (kind_ == Kind::Picture && !opaque_ &&
        static_cast<long>(width()) * height() >= BANDED_AREA) {
        opaqueBands_ = display::opaqueBands(pixels, BAND_HEIGHT);
    }
    Uint32 format = 0;
    SDL_QueryTexture(texture_, &format, nullptr, nullptr, nullptr);
    std::vector<std::uint8_t> converted(pixels.bytes.size());
    if (SDL_ConvertPixels(width(), height(), SDL_PIXELFORMAT_RGBA32, pixels.bytes.data(),
                          width() * 4, format, converted.data(), width() * 4) == 0) {
        SDL_UpdateTexture(texture_, nullptr, converted.data(), width() * 4);
    }
}

void SdlTextureSource::release() {
    if (texture_) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
}

} // namespace platform
