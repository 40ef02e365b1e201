#include "platform/sdl/SdlTextureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <future>
#include <optional>
#include <thread>

namespace platform {

namespace {

constexpr std::size_t MOST_THREADS = 4;

// Writes `surface` into `pixels` (of its size) as RGBA; false for formats SDL cannot convert
// pixel by pixel (those with a palette).
bool convertInto(SDL_Surface& surface, display::PixelBuffer& pixels) {
    if (SDL_LockSurface(&surface) != 0) {
        return false;
    }
    const bool converted = SDL_ConvertPixels(surface.w, surface.h, surface.format->format,
                                             surface.pixels, surface.pitch, SDL_PIXELFORMAT_RGBA32,
                                             pixels.bytes.data(), surface.w * 4) == 0;
    SDL_UnlockSurface(&surface);
    return converted;
}

// Pixels as a buffer holds them: RGBA, rows of four bytes a pixel without a gap, in memory the
// surface owns and that needs no lock.
bool holdsRgbaRows(const SDL_Surface& surface) {
    return surface.format->format == SDL_PIXELFORMAT_RGBA32 && surface.pitch == surface.w * 4 &&
           (surface.flags & SDL_PREALLOC) == 0 && !SDL_MUSTLOCK(&surface) && surface.pixels;
}

} // namespace

SdlTextureDecoder::SdlTextureDecoder(Post post, WorkerGroup* workers, std::size_t threads)
    : post_(std::move(post)) {
    const std::size_t count = threads == 0 ? defaultThreads() : threads;
    for (std::size_t i = 0; i < count; ++i) {
        // SDL keeps its error text per thread, unfreed for threads not its own.
        workers_.push_back(std::make_unique<SerialWorker>(workers, [] { SDL_TLSCleanup(); }));
    }
    hasTurn_.assign(count, false);
}

SdlTextureDecoder::~SdlTextureDecoder() {
    {
        // Nothing left to take: each worker ends after the picture it is decoding.
        std::lock_guard lock(mutex_);
        waiting_.clear();
    }
    workers_.clear();
}

std::size_t SdlTextureDecoder::defaultThreads() {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(cores / 2, 1, MOST_THREADS);
}

void SdlTextureDecoder::decode(std::string bytes, display::GpuDisplay::DecodeCall done) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(mutex_);
        ticket = nextTicket_++;
    }
    submit({std::move(bytes),
            [this, ticket, done = std::move(done)](std::shared_ptr<display::PixelBuffer> pixels,
                                                   std::string error) mutable {
                finish(ticket, {std::move(pixels), std::move(error), std::move(done)});
            }});
}

namespace {

class FutureDecode : public display::PictureDecode {
public:
    using Outcome = std::pair<std::shared_ptr<display::PixelBuffer>, std::string>;

    explicit FutureDecode(std::future<Outcome> outcome) : outcome_(std::move(outcome)) {}
    std::shared_ptr<display::PixelBuffer> take(std::string& error) override {
        try {
            Outcome outcome = outcome_.get();
            error = std::move(outcome.second);
            return std::move(outcome.first);
        } catch (const std::future_error&) {
            error = "the decoding was stopped";
            return nullptr;
        }
    }

private:
    std::future<Outcome> outcome_;
};

} // namespace

std::shared_ptr<display::PictureDecode> SdlTextureDecoder::decodeAhead(std::string bytes) {
    // Shared: a job is copied into its call; a job dropped unrun breaks the promise.
    auto promise = std::make_shared<std::promise<FutureDecode::Outcome>>();
    auto decode = std::make_shared<FutureDecode>(promise->get_future());
    submit({std::move(bytes),
            [promise](std::shared_ptr<display::PixelBuffer> pixels, std::string error) {
                promise->set_value({std::move(pixels), std::move(error)});
            }});
    return decode;
}

void SdlTextureDecoder::submit(Job job) {
    std::optional<std::size_t> idle;
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(job));
        auto free = std::find(hasTurn_.begin(), hasTurn_.end(), false);
        if (free != hasTurn_.end()) {
            *free = true;
            idle = static_cast<std::size_t>(free - hasTurn_.begin());
        }
    }
    // With every worker busy, the first to come free takes the picture.
    if (idle) {
        workers_[*idle]->submit([this, worker = *idle] { decodeWaiting(worker); });
    }
}

void SdlTextureDecoder::decodeWaiting(std::size_t worker) {
    for (;;) {
        Job job;
        {
            std::lock_guard lock(mutex_);
            if (waiting_.empty()) {
                hasTurn_[worker] = false;
                return;
            }
            auto largest =
                std::max_element(waiting_.begin(), waiting_.end(), [](const Job& a, const Job& b) {
                    return a.bytes.size() < b.bytes.size();
                });
            job = std::move(*largest);
            waiting_.erase(largest);
        }
        std::string error;
        std::shared_ptr<display::PixelBuffer> pixels = decodeNow(job.bytes, error);
        // The file's bytes go before the outcome waits for its turn.
        job.bytes = std::string();
        job.finished(std::move(pixels), std::move(error));
    }
}

void SdlTextureDecoder::finish(std::uint64_t ticket, Outcome outcome) {
    std::lock_guard lock(mutex_);
    finished_.emplace(ticket, std::move(outcome));
    // Posted under the lock, so that two workers cannot post out of turn.
    for (auto due = finished_.find(nextToPost_); due != finished_.end();
         due = finished_.find(++nextToPost_)) {
        // The task gives the pixels away as it runs: they are freed once the call has made
        // its texture, not when the whole batch of deliveries ends.
        post_([outcome = std::move(due->second)]() mutable {
            outcome.done(std::move(outcome.pixels), std::move(outcome.error));
        });
        finished_.erase(due);
    }
}

void SdlTextureDecoder::waitIdle() {
    // A turn ends only once nothing waits, so once each worker is idle every outcome has been
    // posted.
    for (const std::unique_ptr<SerialWorker>& worker : workers_) {
        worker->waitIdle();
    }
}

std::shared_ptr<display::PixelBuffer> SdlTextureDecoder::decodeNow(const std::string& bytes,
                                                                   std::string& error) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!decoded) {
        error = IMG_GetError();
        return nullptr;
    }
    if (holdsRgbaRows(*decoded)) {
        // The decoder wrote the bytes in the buffer's layout: the buffer takes them over.
        const std::size_t size = static_cast<std::size_t>(decoded->pitch) * decoded->h;
        return std::make_shared<display::PixelBuffer>(
            decoded->w, decoded->h,
            display::PixelBytes(static_cast<std::uint8_t*>(decoded->pixels), size,
                                [decoded] { SDL_FreeSurface(decoded); }));
    }
    auto pixels = std::make_shared<display::PixelBuffer>(decoded->w, decoded->h);
    bool converted = convertInto(*decoded, *pixels);
    if (!converted) {
        // A palette: SDL expands it into a surface of its own first.
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0)) {
            converted = convertInto(*rgba, *pixels);
            SDL_FreeSurface(rgba);
        }
    }
    SDL_FreeSurface(decoded);
    if (!converted) {
        error = SDL_GetError();
        return nullptr;
    }
    return pixels;
}

} // namespace platform
