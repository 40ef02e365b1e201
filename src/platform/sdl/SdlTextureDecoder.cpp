#include "platform/sdl/SdlTextureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

namespace platform {

SdlTextureDecoder::SdlTextureDecoder(Post post)
    : post_(std::move(post)), worker_([this] {
          work();
          SDL_TLSCleanup(); // SDL keeps its error text per thread, unfreed for threads not its own
      }) {}

SdlTextureDecoder::~SdlTextureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    changed_.notify_all();
    worker_.join();
}

void SdlTextureDecoder::decode(std::string bytes, display::GpuDisplay::DecodeCall done) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(bytes), std::move(done)});
    }
    changed_.notify_all();
}

void SdlTextureDecoder::waitIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void SdlTextureDecoder::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) {
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        std::string error;
        std::shared_ptr<display::PixelBuffer> pixels = decodeNow(job.bytes, error);
        post_([pixels, error, done = std::move(job.done)] { done(pixels, error); });
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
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
