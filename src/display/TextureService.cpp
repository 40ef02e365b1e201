/*
 * Loads queued pictures into named textures and refills them after the drawing context is lost.
 * loadQueue() turns the queue into a batch, whose entries are read and then either decoded at once
 * or wrapped as deferred textures. Each outcome, failure included, ends in finish(), which holds
 * the texture and reports progress. readAhead() can start a file early for a load that decodes at
 * once. Outcomes that arrive late check a weak reference to `alive_` before they touch the
 * service.
 */
#include "display/TextureService.h"

namespace display {

TextureService::TextureService(DisplayHost& host, ReportCall report)
    : host_(host), gpu_(host.gpu()), report_(std::move(report)),
      contextLostId_(gpu_.addContextLostCall([this] { restoreAll(); })) {}

TextureService::~TextureService() {
    // The registered call captures this service, so it must not remain with the display after the
    // service is gone.
    gpu_.removeContextLostCall(contextLostId_);
}

void TextureService::enqueue(std::string path, std::string name, bool decodesOnFirstUse) {
    queue_.push_back({std::move(path), std::move(name), decodesOnFirstUse});
}

void TextureService::loadQueue(ProgressCall progress) {
    auto batch = std::make_shared<Batch>();
    // Counted before the swap below empties the queue; finish() divides by this total.
    batch->total = queue_.size();
    batch->progress = std::move(progress);
    std::vector<Entry> entries;
    // The queue is taken whole first, so entries added during the load, from a progress call for
    // instance, wait for the next loadQueue().
    entries.swap(queue_);
    if (entries.empty()) {
        // An empty queue still reports completion, posted to the host rather than called from
        // inside loadQueue().
        host_.post([batch] {
            if (batch->progress) {
                batch->progress(1);
            }
        });
        return;
    }
    for (const Entry& entry : entries) {
        if (entry.decodesOnFirstUse) {
            readDeferred(batch, entry);
            continue;
        }
        readTexture(entry.path, [this, batch, entry](std::shared_ptr<TextureSource> source) {
            finish(batch, entry, Texture::fromSource(std::move(source)));
        });
    }
}

// The Ahead record is shared by the map and the read's callbacks. It ends either with a decoding
// or an error kept for a later load, or with a taker that a load left during the read. A path
// already waiting here is not read again.
void TextureService::readAhead(const std::string& path) {
    if (ahead_.contains(path)) {
        return;
    }
    auto ahead = std::make_shared<Ahead>();
    ahead_.emplace(path, ahead);
    readFile(
        path,
        [this, ahead](std::string bytes) {
            ahead->read = true;
            // A load asked during the read: the picture decodes as its own read's would.
            if (ahead->taker) {
                gpu_.decodeTexture(std::move(bytes), std::move(ahead->taker));
            } else {
                ahead->decode = gpu_.decodeTextureAhead(std::move(bytes));
            }
        },
        [ahead](std::string why) {
            ahead->read = true;
            // Kept without a report: the load that takes this file reports it through its outcome.
            ahead->readError = std::move(why);
            if (ahead->taker) {
                ahead->taker(nullptr, ahead->readError);
            }
        });
}

// Wraps `done` so that a failure is reported first and `done` still runs, with null. This lets a
// batch count failed pictures too. A null source with an empty error passes on without a report.
TextureService::Outcome
TextureService::outcomeFor(const std::string& path,
                           std::function<void(std::shared_ptr<TextureSource>)> done) {
    // The outcome may come after this service is gone: it then goes nowhere.
    std::weak_ptr<bool> alive = alive_;
    return [this, alive, path, done = std::move(done)](std::shared_ptr<TextureSource> source,
                                                       std::string error) {
        if (alive.expired()) {
            return;
        }
        if (!source && !error.empty()) {
            reportUnloaded(path, error);
        }
        done(std::move(source));
    };
}

// Gives a deferred texture when the size can be told from the file's bytes. Otherwise the picture
// is decoded at once, since a texture needs its size from the start. A failed read goes through
// the same outcome as that decoding. Files read ahead are not used on this path.
void TextureService::readDeferred(const std::shared_ptr<Batch>& batch, const Entry& entry) {
    auto give = [this, batch, entry](std::shared_ptr<Texture> texture) {
        finish(batch, entry, std::move(texture));
    };
    Outcome decodedNow = outcomeFor(entry.path, [give](std::shared_ptr<TextureSource> source) {
        give(Texture::fromSource(std::move(source)));
    });
    readFile(
        entry.path,
        [this, entry, give, decodedNow](std::string bytes) {
            const std::optional<PictureSize> size = gpu_.pictureSize(bytes);
            if (!size) {
                gpu_.decodeTexture(std::move(bytes), decodedNow);
                return;
            }
            give(Texture::deferred(size->width, size->height,
                                   decodeWhenAsked(entry.path, std::move(bytes))));
        },
        [decodedNow](std::string why) { decodedNow(nullptr, std::move(why)); });
}

// The maker holds the file's undecoded bytes until the first use. If the service is gone by then
// it gives null, and the texture stays empty at its size.
Texture::SourceMaker TextureService::decodeWhenAsked(const std::string& path, std::string bytes) {
    std::weak_ptr<bool> alive = alive_;
    // Made once (the texture drops its maker on the call), so the bytes move on to the decoder.
    return
        [this, alive, path, bytes = std::move(bytes)]() mutable -> std::shared_ptr<TextureSource> {
            if (alive.expired()) {
                return nullptr;
            }
            std::string error;
            // Started and taken in one step, because source() must return the result to its caller
            // directly.
            std::shared_ptr<TextureSource> source =
                gpu_.decodeTextureAhead(std::move(bytes))->take(error);
            if (!source && !error.empty()) {
                reportUnloaded(path, error);
            }
            return source;
        };
}

// There are three cases: a file not read ahead is read now, one still being read gets this outcome
// as its taker, and one already read is taken in a posted call.
void TextureService::readTexture(const std::string& path,
                                 std::function<void(std::shared_ptr<TextureSource>)> done) {
    Outcome outcome = outcomeFor(path, std::move(done));
    auto found = ahead_.find(path);
    if (found == ahead_.end()) {
        readFile(
            path,
            [this, outcome](std::string bytes) { gpu_.decodeTexture(std::move(bytes), outcome); },
            [outcome](std::string why) { outcome(nullptr, std::move(why)); });
        return;
    }
    // A file read ahead serves one load; a later one reads it again.
    std::shared_ptr<Ahead> ahead = std::move(found->second);
    ahead_.erase(found);
    if (!ahead->read) {
        // The map has let go of the record by now, but the running read's callbacks still hold it
        // and will find the taker there.
        ahead->taker = std::move(outcome);
        return;
    }
    // As for a read, the outcome never arrives inside the call that asked; taking it waits for
    // a decoding still under way, so that headless runs repeat.
    host_.post([ahead, outcome = std::move(outcome)] {
        // After a failed read there is no decoding, so the read's error is passed on as it stands.
        std::string error = ahead->readError;
        std::shared_ptr<TextureSource> source =
            ahead->decode ? ahead->decode->take(error) : nullptr;
        outcome(std::move(source), std::move(error));
    });
}

// Only `decode` is guarded against the service being gone. `failed` is passed on as it is, so it
// must check for itself or touch nothing of the service.
void TextureService::readFile(const std::string& path,
                              std::function<void(std::string bytes)> decode,
                              std::function<void(std::string why)> failed) {
    std::weak_ptr<bool> alive = alive_;
    DisplayHost::ReadCalls calls;
    calls.complete = [alive, decode = std::move(decode)](std::string bytes) {
        if (!alive.expired()) {
            decode(std::move(bytes));
        }
    };
    calls.error = std::move(failed);
    host_.readBytes(path, std::move(calls));
}

void TextureService::reportUnloaded(const std::string& path, const std::string& why) const {
    reportDisplayProblem("cannot load the picture '" + path + "': " + why, report_);
}

void TextureService::finish(const std::shared_ptr<Batch>& batch, const Entry& entry,
                            std::shared_ptr<Texture> texture) {
    // A name loaded again replaces the texture held under it without disposing the old one, which
    // stays usable for whoever still holds it.
    const Held& held = textures_[entry.name] = {std::move(texture), entry.path};
    // Lost with the drawing context before it was held: restored as the held ones were.
    const bool decoded = !held.texture->isEmpty() && !held.texture->isDeferred();
    // `decoded` is tested before source() is called, since that call would decode a deferred
    // picture.
    if (decoded && held.texture->source()->pixelsLost() && restoresLostTextures_) {
        restore(held);
    }
    // Failures count as well, so four entries report 0.25, 0.5, 0.75 and 1 whatever comes of them.
    ++batch->tried;
    if (batch->progress) {
        batch->progress(static_cast<double>(batch->tried) / static_cast<double>(batch->total));
    }
}

std::shared_ptr<Texture> TextureService::getTexture(std::string_view name) const {
    auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second.texture;
}

std::vector<std::string> TextureService::getNames() const {
    std::vector<std::string> names;
    for (const auto& [name, held] : textures_) {
        names.push_back(name);
    }
    return names;
}

void TextureService::removeTexture(std::string_view name) {
    auto found = textures_.find(name);
    if (found != textures_.end()) {
        // Frees the source's pixels too, so anything else sharing that source can no longer draw
        // it.
        found->second.texture->dispose();
        textures_.erase(found);
    }
}

// Queued entries, files read ahead and batches under way are left alone, so a running batch can
// still add textures afterwards.
void TextureService::purge() {
    for (auto& [name, held] : textures_) {
        held.texture->dispose();
    }
    textures_.clear();
}

// Runs when the display reports a lost context. Empty and disposed textures are passed over.
void TextureService::restoreAll() {
    if (!restoresLostTextures_) {
        return;
    }
    for (const auto& [name, held] : textures_) {
        // Pixels not made yet have nothing to lose.
        if (held.texture->isDrawable() && !held.texture->isDeferred() &&
            held.texture->source()->pixelsLost()) {
            restore(held);
        }
    }
}

void TextureService::restore(const Held& held) {
    // The pixels go into the texture that is there; a load's read ahead stays for it.
    std::weak_ptr<bool> alive = alive_;
    // Captures the source itself, so the pixels reach it even if the name is removed or replaced
    // during the read.
    auto restore = [this, alive, path = held.path, source = held.texture->source()](
                       std::shared_ptr<PixelBuffer> pixels, std::string error) {
        if (alive.expired()) {
            return;
        }
        if (!pixels) {
            reportUnloaded(path, error);
        } else if (pixels->width == source->width() && pixels->height == source->height()) {
            // Only a picture of the source's own size goes in, since the regions of the textures
            // sharing it are measured in its pixels.
            source->restore(*pixels);
        }
    };
    // Decodes to plain pixels rather than to a new source, so every texture sharing the old source
    // gets its picture back without being replaced.
    readFile(
        held.path,
        [this, restore](std::string bytes) { gpu_.decodePicture(std::move(bytes), restore); },
        [restore](std::string why) { restore(nullptr, std::move(why)); });
}

} // namespace display
