/*
 * Draws display trees into a 32-bit surface in memory through SDL's software renderer, and gives
 * the result back as single pixels or a PNG. Surface owns the pixels, the renderer, the GPU
 * display and the queue between them. Outcomes of picture decoding are only queued as they come
 * in; deliverDecoded() runs them on its caller's thread, so it has to be called before decoded
 * pictures can count in a drawing.
 */
#include "platform/sdl/SdlOffscreenDisplay.h"

#include "base/object/ObjectReport.h"
#include "platform/TaskQueue.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/SdlGpuDisplay.h"

#include <SDL.h>

namespace platform {

struct SdlOffscreenDisplay::Surface {
    SDL_Surface* pixels = nullptr;
    SDL_Renderer* renderer = nullptr;
    TaskQueue decoded;
    std::unique_ptr<SdlGpuDisplay> gpu;

    // Also runs for a half-made surface when create() gives up, hence the null checks. The
    // renderer draws into the surface's memory, so the pixels are freed last.
    ~Surface() {
        gpu.reset(); // before the renderer it draws with
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (pixels) {
            SDL_FreeSurface(pixels);
        }
    }
};

std::unique_ptr<SdlOffscreenDisplay> SdlOffscreenDisplay::create(int width, int height,
                                                                 std::string& error) {
    auto surface = std::make_unique<Surface>();
    surface->pixels =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    surface->renderer = surface->pixels ? SDL_CreateSoftwareRenderer(surface->pixels) : nullptr;
    if (!surface->renderer) {
        error = std::string("cannot make an off-screen renderer: ") + SDL_GetError();
        return nullptr;
    }
    // The display's callback keeps this plain pointer. It stays good because moving the unique_ptr
    // below leaves the Surface at its heap address, and the display is a member of that same
    // Surface.
    Surface* raw = surface.get();
    // What cannot be made goes to the log of the runtime in place, if any.
    surface->gpu = std::make_unique<SdlGpuDisplay>(
        surface->renderer,
        [raw](std::function<void()> task) { raw->decoded.push(std::move(task)); },
        reportObjectProblem);
    return std::unique_ptr<SdlOffscreenDisplay>(new SdlOffscreenDisplay(std::move(surface)));
}

SdlOffscreenDisplay::SdlOffscreenDisplay(std::unique_ptr<Surface> surface)
    : surface_(std::move(surface)) {}

SdlOffscreenDisplay::~SdlOffscreenDisplay() = default;

display::GpuDisplay& SdlOffscreenDisplay::gpu() {
    return *surface_->gpu;
}

std::uint32_t SdlOffscreenDisplay::pixel(int x, int y) const {
    SDL_Surface* pixels = surface_->pixels;
    if (x < 0 || y < 0 || x >= pixels->w || y >= pixels->h) {
        // A point outside the surface reads the same as a wholly transparent black pixel.
        return 0;
    }
    // The pitch counts bytes and may be more than four per pixel of width, so the row is found in
    // bytes before the cast to pixels.
    const auto* row = static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch;
    const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
    // Turns ARGB into RGBA by moving the alpha from the top byte to the bottom: 0xFF112233 becomes
    // 0x112233FF.
    return argb << 8 | argb >> 24;
}

bool SdlOffscreenDisplay::savePng(const std::string& path) const {
    const SDL_Surface& drawn = *surface_->pixels;
    std::string error;
    return writePng(path, static_cast<const std::uint8_t*>(drawn.pixels), drawn.w, drawn.h,
                    drawn.pitch, error);
}

void SdlOffscreenDisplay::deliverDecoded() {
    // Waiting first puts the outcomes of the decodes under way into the queue before it is
    // emptied.
    surface_->gpu->decoder().waitIdle();
    for (TaskQueue::Task& task : surface_->decoded.takeAll()) {
        task();
    }
}

void SdlOffscreenDisplay::resetDevice() {
    surface_->gpu->handleRenderReset(true);
}

void SdlOffscreenDisplay::setOpaquePartsUnblended(bool unblended) {
    surface_->gpu->painter().setOpaquePartsUnblended(unblended);
    surface_->gpu->forgetScreen(); // the next tree is drawn the other way, whole
}

long SdlOffscreenDisplay::unblendedParts() const {
    return surface_->gpu->painter().unblendedParts();
}

} // namespace platform
