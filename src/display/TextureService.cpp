#include "display/TextureService.h"

namespace display {

TextureService::TextureService(DisplayHost& host, ReportCall report)
    : host_(host), gpu_(host.gpu()), report_(std::move(report)),
      contextLostId_(gpu_.addContextLostCall([this] { restoreAll(); })) {}

TextureService::~TextureService() {
    gpu_.removeContextLostCall(contextLostId_);
}

void TextureService::enqueue(std::string path, std::string name) {
    queue_.push_back({std::move(path), std::move(name)});
}

void TextureService::loadQueue(ProgressCall progress) {
    auto batch = std::make_shared<Batch>();
    batch->total = queue_.size();
    batch->progress = std::move(progress);
    std::vector<Entry> entries;
    entries.swap(queue_);
    if (entries.empty()) {
        host_.post([batch] {
            if (batch->progress) {
                batch->progress(1);
            }
        });
        return;
    }
    for (const Entry& entry : entries) {
        readPicture(entry.path, [this, batch, entry](std::shared_ptr<PixelBuffer> pixels) {
            finish(batch, entry, pixels);
        });
    }
}

void TextureService::readPicture(const std::string& path,
                                 std::function<void(std::shared_ptr<PixelBuffer>)> done) {
    // The outcome may come after this service is gone: it then goes nowhere.
    std::weak_ptr<bool> alive = alive_;
    auto fail = [this, alive, path, done](const std::string& why) {
        if (!alive.expired()) {
            reportDisplayProblem("cannot load the picture '" + path + "': " + why, report_);
            done(nullptr);
        }
    };
    DisplayHost::ReadCalls calls;
    calls.complete = [this, alive, fail, done](std::string bytes) {
        if (alive.expired()) {
            return;
        }
        gpu_.decodePicture(
            std::move(bytes),
            [alive, fail, done](std::shared_ptr<PixelBuffer> pixels, std::string error) {
                if (!pixels) {
                    fail(error);
                } else if (!alive.expired()) {
                    done(pixels);
                }
            });
    };
    calls.error = fail;
    host_.readBytes(path, std::move(calls));
}

void TextureService::finish(const std::shared_ptr<Batch>& batch, const Entry& entry,
                            const std::shared_ptr<PixelBuffer>& pixels) {
    std::shared_ptr<Texture> texture =
        pixels ? Texture::fromSource(gpu_.createTexture(*pixels)) : Texture::empty();
    textures_[entry.name] = {texture, entry.path};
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
        found->second.texture->dispose();
        textures_.erase(found);
    }
}

void TextureService::purge() {
    for (auto& [name, held] : textures_) {
        held.texture->dispose();
    }
    textures_.clear();
}

void TextureService::restoreAll() {
    if (!restoresLostTextures_) {
        return;
    }
    for (const auto& [name, held] : textures_) {
        const std::shared_ptr<TextureSource>& source = held.texture->source();
        if (!held.texture->isDrawable() || !source->pixelsLost()) {
            continue;
        }
        readPicture(held.path, [source](std::shared_ptr<PixelBuffer> pixels) {
            if (pixels && pixels->width == source->width() && pixels->height == source->height()) {
                source->restore(*pixels);
            }
        });
    }
}

} // namespace display
