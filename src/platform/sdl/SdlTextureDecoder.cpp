#include "platform/sdl/SdlTextureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

namespace platform {

SdlTextureDecoder::SdlTextureDecoder(Post post, WorkerGroup* workers)
    // SDL keeps its error text per thread, unfreed for threads not its own.
    : post_(std::move(post)), worker_(workers, [] { SDL_TLSCleanup(); }) {}

void SdlTextureDecoder::decode(std::string bytes, display::GpuDisplay::DecodeCall done) {
    worker_.submit([this, bytes = std::move(bytes), done = std::move(done)]() mutable {
        std::string error;
        std::shared_ptr<display::PixelBuffer> pixels = decodeNow(bytes, error);
        post_([pixels, error, done = std::move(done)] { done(pixels, error); });
    });
}

void SdlTextureDecoder::waitIdle() {
    worker_.waitIdle();
}

std::shared_ptr<display::PixelBuffer> SdlTextureDecoder::decodeNow(const std::string& bytes,
                                                                   std::string& error) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    SDL_Surface* rgba =
        decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(decoded);
    if (!rgba) {
        error = IMG_GetError();
        return nullptr;
    }
    auto pixels = std::make_shared<display::PixelBuffer>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(pixels->bytes.data() + static_cast<std::size_t>(row) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pixels;
}

} // namespace platform
