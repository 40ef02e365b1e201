#include "platform/sdl/SdlGpuDisplay.h"

#include "display/DisplayObject.h"
#include "platform/Runtime.h"
#include "platform/sdl/SdlTextureSource.h"

#include <SDL.h>
#include <SDL_image.h>

namespace platform {

namespace {

void reportFailure(const std::string& what) {
    if (hasRuntime()) {
        runtime().log("display: " + what + ": " + SDL_GetError());
    }
}

} // namespace

SdlGpuDisplay::SdlGpuDisplay(SDL_Renderer* renderer, SdlTextureDecoder::Post post,
                             WorkerGroup* workers)
    : renderer_(renderer), decoder_(std::move(post), workers), painter_(renderer) {
    IMG_Init(IMG_INIT_PNG);
}

SdlGpuDisplay::~SdlGpuDisplay() {
    for (const std::weak_ptr<SdlTextureSource>& held : sources_) {
        if (std::shared_ptr<SdlTextureSource> source = held.lock()) {
            source->detach();
        }
    }
}

void SdlGpuDisplay::keep(const std::shared_ptr<SdlTextureSource>& source) {
    std::erase_if(sources_,
                  [](const std::weak_ptr<SdlTextureSource>& held) { return held.expired(); });
    sources_.push_back(source);
}

std::shared_ptr<display::TextureSource>
SdlGpuDisplay::createTexture(const display::PixelBuffer& pixels) {
    std::shared_ptr<SdlTextureSource> source = SdlTextureSource::create(
        renderer_, SdlTextureSource::Kind::Picture, pixels.width, pixels.height, pixels.isOpaque());
    if (!source) {
        reportFailure("cannot make a texture of " + std::to_string(pixels.width) + " x " +
                      std::to_string(pixels.height));
        return nullptr;
    }
    source->restore(pixels);
    keep(source);
    return source;
}

std::shared_ptr<display::TextureSource> SdlGpuDisplay::createRenderTarget(int width, int height) {
    std::shared_ptr<SdlTextureSource> source =
        SdlTextureSource::create(renderer_, SdlTextureSource::Kind::Target, width, height, false);
    if (!source) {
        reportFailure("cannot make a render texture of " + std::to_string(width) + " x " +
                      std::to_string(height));
        return nullptr;
    }
    keep(source);
    clearTarget(*source);
    return source;
}

void SdlGpuDisplay::decodePicture(std::string bytes, DecodeCall done) {
    decoder_.decode(std::move(bytes), std::move(done));
}

void SdlGpuDisplay::drawTree(const display::DisplayObject& top) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    painter_.paintTree(top);
}

void SdlGpuDisplay::withTarget(display::TextureSource& target, const std::function<void()>& draw) {
    auto* source = dynamic_cast<SdlTextureSource*>(&target);
    if (!source || !source->texture() || source->kind() != SdlTextureSource::Kind::Target) {
        return;
    }
    SDL_SetRenderTarget(renderer_, source->texture());
    SDL_RenderSetClipRect(renderer_, nullptr);
    draw();
    SDL_SetRenderTarget(renderer_, nullptr);
}

void SdlGpuDisplay::drawInto(display::TextureSource& target, const display::DisplayObject& object,
                             const display::Matrix& matrix, double alpha) {
    withTarget(target, [&] { painter_.paintPlaced(object, matrix, alpha); });
}

void SdlGpuDisplay::clearTarget(display::TextureSource& target) {
    withTarget(target, [this] {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_TRANSPARENT);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer_);
    });
}

void SdlGpuDisplay::handleRenderReset(bool deviceLost) {
    for (const std::weak_ptr<SdlTextureSource>& held : sources_) {
        std::shared_ptr<SdlTextureSource> source = held.lock();
        if (!source) {
            continue;
        }
        if (deviceLost) {
            source->recreate();
        } else if (source->kind() == SdlTextureSource::Kind::Target) {
            source->markPixelsLost();
        }
    }
    notifyContextLost();
}

} // namespace platform
