/*
 * Creates a surface in memory with a software renderer drawing into it, and frees both together.
 */
#include "platform/sdl/SdlHeadlessSurface.h"

#include "platform/sdl/SdlFailure.h"

#include <SDL.h>

namespace platform {

std::unique_ptr<SdlHeadlessSurface> SdlHeadlessSurface::open(int width, int height,
                                                             std::string& error) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = sdlFailure("cannot create the renderer");
        return nullptr;
    }
    // From here the destructor frees the surface, also when the renderer cannot be made.
    std::unique_ptr<SdlHeadlessSurface> opened(new SdlHeadlessSurface(surface));
    opened->renderer_ = SDL_CreateSoftwareRenderer(surface);
    if (!opened->renderer_) {
        error = sdlFailure("cannot create the renderer");
        return nullptr;
    }
    return opened;
}

SdlHeadlessSurface::~SdlHeadlessSurface() {
    // The renderer draws into the surface, so it goes first; it is null when opening failed
    // halfway.
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    SDL_FreeSurface(surface_);
}

} // namespace platform
