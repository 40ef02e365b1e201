/*
 * Supplies defaults that a backend may override and keeps the list of context-lost calls.
 */
#include "display/GpuDisplay.h"

#include <algorithm>

namespace display {

void GpuDisplay::decodeTexture(std::string bytes, TextureCall done) {
    // `this` is captured without ownership, so the backend must outlive the decoding.
    decodePicture(std::move(bytes), [this, done = std::move(done)](
                                        std::shared_ptr<PixelBuffer> pixels, std::string error) {
        done(pixels ? createTexture(*pixels) : nullptr, std::move(error));
    });
}

std::optional<PictureSize> GpuDisplay::pictureSize(std::string_view) const {
    return std::nullopt;
}

std::optional<PixelBuffer> GpuDisplay::readPixels(TextureSource&) {
    return std::nullopt;
}

GpuDisplay::ContextLostId GpuDisplay::addContextLostCall(ContextLostCall call) {
    // Ids count up from 1 and are not reused, so a stale id removes nothing.
    contextLostCalls_.emplace_back(nextContextLostId_, std::move(call));
    return nextContextLostId_++;
}

void GpuDisplay::removeContextLostCall(ContextLostId id) {
    std::erase_if(contextLostCalls_, [id](const auto& entry) { return entry.first == id; });
}

void GpuDisplay::notifyContextLost() {
    // A call may add or remove calls: walk a copy.
    const auto calls = contextLostCalls_;
    // A call removed during the walk still runs this once; one added waits for the next loss.
    for (const auto& [id, call] : calls) {
        call();
    }
}

} // namespace display
