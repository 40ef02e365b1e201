#include "platform/sdl/SdlTextureDecoder.h"

#include "platform/sdl/PngBands.h"
#include "platform/sdl/PngReader.h"
#include "platform/sdl/SdlImageLibrary.h"

#include <SDL.h>
#include <algorithm>
#include <optional>
#include <thread>

namespace platform {

namespace {

constexpr std::size_t MOST_THREADS = 4;

// The byte order of the SDL pixel formats whose bytes hold red, green, blue and alpha last,
// in their order in memory whatever the machine; none for the others.
std::optional<PngReader::Order> pngOrderOf(std::uint32_t format) {
    switch (format) {
    case SDL_PIXELFORMAT_RGBA32:
        return PngReader::Order::Rgba;
    case SDL_PIXELFORMAT_BGRA32:
        return PngReader::Order::Bgra;
    default:
        return std::nullopt;
    }
}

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

bool isPng(const std::string& bytes) {
    static constexpr char SIGNATURE[] = "\x89PNG\r\n\x1a\n";
    return bytes.compare(0, sizeof SIGNATURE - 1, SIGNATURE) == 0;
}

// A PNG file from anywhere, its checksums verified, into pixels of its own.
std::shared_ptr<display::PixelBuffer> decodePng(const std::string& bytes, std::string& error,
                                                const PictureLimit& limit) {
    PngReader reader(bytes, PngReader::Checksums::Verified);
    if (!reader.readHeader()) {
        error = reader.error();
        return nullptr;
    }
    error = limit.refusal(reader.width(), reader.height());
    if (!error.empty()) {
        return nullptr;
    }
    auto pixels = std::make_shared<display::PixelBuffer>(reader.width(), reader.height());
    if (!reader.readPixels(pixels->bytes.data(), pixels->width * 4, PngReader::Order::Rgba)) {
        error = reader.error();
        return nullptr;
    }
    return pixels;
}

// The rows of one band of a picture written in bands, into their rows of `place`.
bool writeBand(const PngBand& band, const SdlTextureDecoder::Place& place, PngReader::Order order) {
    PngReader reader(band.pieces(), PngReader::Checksums::Skipped);
    return reader.readHeader() && reader.width() == place.width && reader.height() == band.rows &&
           band.firstRow + band.rows <= place.height &&
           reader.readPixels(place.pixels + static_cast<std::size_t>(band.firstRow) * place.pitch,
                             place.pitch, order);
}

// A picture written in bands, its bands decoded side by side, the first on this thread and each
// other on one of its own; false when it has no bands or one of them failed.
bool writeInBands(const std::string& bytes, const SdlTextureDecoder::Place& place,
                  PngReader::Order order) {
    const std::vector<PngBand> bands = pngBands(bytes);
    if (bands.size() < 2) {
        return false;
    }
    // One byte each: the bands are written from several threads.
    std::vector<std::uint8_t> written(bands.size(), 0);
    std::vector<std::unique_ptr<SerialWorker>> workers;
    for (std::size_t k = 1; k < bands.size(); ++k) {
        workers.push_back(std::make_unique<SerialWorker>());
        workers.back()->submit([&, k] { written[k] = writeBand(bands[k], place, order) ? 1 : 0; });
    }
    written[0] = writeBand(bands[0], place, order) ? 1 : 0;
    for (const std::unique_ptr<SerialWorker>& worker : workers) {
        worker->waitIdle();
    }
    return std::all_of(written.begin(), written.end(), [](std::uint8_t done) { return done; });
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
    stop();
}

void SdlTextureDecoder::stop() {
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

std::uint64_t SdlTextureDecoder::takeTicket() {
    std::lock_guard lock(mutex_);
    return nextTicket_++;
}

template <typename Work, typename Done>
void SdlTextureDecoder::submitInTurn(std::string bytes, Work work, Done done) {
    const std::size_t size = bytes.size();
    submit({size, [this, ticket = takeTicket(), bytes = std::move(bytes), work = std::move(work),
                   done = std::move(done)]() mutable {
                auto outcome = work(bytes);
                // The file's bytes go before the outcome waits for its turn.
                bytes = std::string();
                // The task gives the outcome away as it runs: pixels are freed once the call has
                // made their texture, not when the whole batch of deliveries ends.
                finish(ticket, [done = std::move(done), outcome = std::move(outcome)]() mutable {
                    done(std::move(outcome));
                });
            }});
}

template <typename Outcome, typename Work>
std::future<Outcome> SdlTextureDecoder::submitAhead(std::string bytes, Work work) {
    // Shared: a job is copied into its call; a job dropped unrun breaks the promise.
    auto promise = std::make_shared<std::promise<Outcome>>();
    std::future<Outcome> outcome = promise->get_future();
    const std::size_t size = bytes.size();
    submit({size, [promise, bytes = std::move(bytes), work = std::move(work)] {
                promise->set_value(work(bytes));
            }});
    return outcome;
}

namespace {

// Decodes into pixels of their own within `limit`.
auto decodingWithin(const PictureLimit& limit) {
    return [limit](const std::string& bytes) {
        SdlTextureDecoder::Decoded decoded;
        decoded.pixels = SdlTextureDecoder::decodeNow(bytes, decoded.error, limit);
        return decoded;
    };
}

} // namespace

void SdlTextureDecoder::decode(std::string bytes, display::GpuDisplay::DecodeCall done) {
    submitInTurn(std::move(bytes), decodingWithin(limit_),
                 [done = std::move(done)](Decoded outcome) {
                     done(std::move(outcome.pixels), std::move(outcome.error));
                 });
}

std::future<SdlTextureDecoder::Decoded> SdlTextureDecoder::decodeAhead(std::string bytes) {
    return submitAhead<Decoded>(std::move(bytes), decodingWithin(limit_));
}

void SdlTextureDecoder::decodeInto(std::string bytes, Place place, WrittenCall done) {
    submitInTurn(
        std::move(bytes), [place](const std::string& file) { return writeNow(file, place); },
        std::move(done));
}

std::shared_future<SdlTextureDecoder::Written> SdlTextureDecoder::decodeIntoAhead(std::string bytes,
                                                                                  Place place) {
    return submitAhead<Written>(std::move(bytes),
                                [place](const std::string& file) { return writeNow(file, place); })
        .share();
}

void SdlTextureDecoder::submit(Job job) {
    std::optional<std::size_t> idle;
    {
        std::lock_guard lock(mutex_);
        if (workers_.empty()) {
            return; // stopped: the job is dropped
        }
        waiting_.push_back(std::move(job));
        auto free = std::find(hasTurn_.begin(), hasTurn_.end(), false);
        if (free != hasTurn_.end()) {
            *free = true;
            idle = static_cast<std::size_t>(free - hasTurn_.begin());
        }
    }
    // With every worker busy, the first to come free takes the picture.
    if (idle) {
        workers_[*idle]->submit([this, worker = *idle] { runWaiting(worker); });
    }
}

void SdlTextureDecoder::runWaiting(std::size_t worker) {
    for (;;) {
        Job job;
        {
            std::lock_guard lock(mutex_);
            if (waiting_.empty()) {
                hasTurn_[worker] = false;
                return;
            }
            auto largest =
                std::max_element(waiting_.begin(), waiting_.end(),
                                 [](const Job& a, const Job& b) { return a.size < b.size; });
            job = std::move(*largest);
            waiting_.erase(largest);
        }
        job.run();
    }
}

void SdlTextureDecoder::finish(std::uint64_t ticket, std::function<void()> task) {
    std::lock_guard lock(mutex_);
    finished_.emplace(ticket, std::move(task));
    // Posted under the lock, so that two workers cannot post out of turn.
    for (auto due = finished_.find(nextToPost_); due != finished_.end();
         due = finished_.find(++nextToPost_)) {
        post_(std::move(due->second));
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

bool SdlTextureDecoder::canWrite(std::uint32_t format) {
    return pngOrderOf(format).has_value();
}

bool SdlTextureDecoder::pngSize(const std::string& bytes, int& width, int& height) {
    PngReader reader(bytes, PngReader::Checksums::Verified);
    if (!reader.readHeader()) {
        return false;
    }
    width = reader.width();
    height = reader.height();
    return width > 0 && height > 0;
}

SdlTextureDecoder::Written SdlTextureDecoder::writeNow(const std::string& bytes,
                                                       const Place& place) {
    if (!place.loan || !place.loan->beginWriting()) {
        return {};
    }
    Written written = writeLent(bytes, place);
    place.loan->endWriting();
    return written;
}

SdlTextureDecoder::Written SdlTextureDecoder::writeLent(const std::string& bytes,
                                                        const Place& place) {
    Written written;
    PngReader reader(bytes, PngReader::Checksums::Skipped);
    if (!reader.readHeader()) {
        written.error = reader.error();
        return written;
    }
    const std::optional<PngReader::Order> order = pngOrderOf(place.format);
    if (reader.width() != place.width || reader.height() != place.height ||
        place.pitch != place.width * 4 || !order) {
        written.error = "the picture does not fit its place";
        return written;
    }
    // Any trouble with the bands, and the whole file is read as one, over every row.
    if (!writeInBands(bytes, place, *order) &&
        !reader.readPixels(place.pixels, place.pitch, *order)) {
        written.error = reader.error();
        return written;
    }
    const auto size = static_cast<std::size_t>(place.pitch) * place.height;
    // The rows seen as a buffer for their alpha, the fourth byte of each pixel in either order.
    const display::PixelBuffer rows(place.width, place.height,
                                    display::PixelBytes(place.pixels, size, {}));
    written.opacity = SdlTextureSource::opacityOf(rows);
    return written;
}

std::shared_ptr<display::PixelBuffer> SdlTextureDecoder::decodeNow(const std::string& bytes,
                                                                   std::string& error,
                                                                   const PictureLimit& limit) {
    if (isPng(bytes)) {
        return decodePng(bytes, error, limit);
    }
    SDL_Surface* decoded = SdlImageLibrary::decode(bytes, error);
    if (!decoded) {
        return nullptr;
    }
    // A picture of another kind is only known once decoded: it at least makes no texture.
    error = limit.refusal(decoded->w, decoded->h);
    if (!error.empty()) {
        SDL_FreeSurface(decoded);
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
