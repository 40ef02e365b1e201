#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

// What a headless run draws on instead of a window: a surface in memory and its software
// renderer, so that the pixels of a run depend on nothing but the program.
class SdlHeadlessSurface {
public:
    // A surface of `width` x `height` pixels, or null with `error` set to a one-line message.
    static std::unique_ptr<SdlHeadlessSurface> open(int width, int height, std::string& error);
    ~SdlHeadlessSurface();
    SdlHeadlessSurface(const SdlHeadlessSurface&) = delete;
    SdlHeadlessSurface& operator=(const SdlHeadlessSurface&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // The pixels drawn, in SDL_PIXELFORMAT_ARGB8888.
    SDL_Surface* surface() const { return surface_; }

private:
    explicit SdlHeadlessSurface(SDL_Surface* surface) : surface_(surface) {}

    SDL_Surface* surface_;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace platform
