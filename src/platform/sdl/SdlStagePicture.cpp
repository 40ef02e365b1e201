/*
 * Fits the stage's picture to the renderer's output, draws and presents it, and saves it as a PNG.
 * Events that cost the output its picture, and a changed size, set redrawWanted_; show() passes
 * that to the draw as its force flag and clears it. Calls that reach the screen's draw or the
 * display's reset go through parts_.deliver.
 */
#include "platform/sdl/SdlStagePicture.h"

#include "platform/sdl/PngWriter.h"
#include "platform/sdl/SdlGpuDisplay.h"

#include <SDL.h>
#include <cstdint>
#include <vector>

namespace platform {

void SdlStagePicture::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        parts_.deliver(
            [&] { parts_.gpu.handleRenderReset(event.type == SDL_RENDER_DEVICE_RESET); });
        lost();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // fit() returns early when the size is the one already fitted, so lost() is still
            // needed to force the redraw.
            fit();
            lost();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            lost();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void SdlStagePicture::fit() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(parts_.renderer, &width, &height);
    // An output without area keeps the last fit, and an unchanged size costs no new fit or redraw.
    if (width <= 0 || height <= 0 || (width == fittedWidth_ && height == fittedHeight_)) {
        return;
    }
    fittedWidth_ = width;
    fittedHeight_ = height;
    parts_.gpu.setFit(
        WindowFit::of(parts_.stage.stageWidth(), parts_.stage.stageHeight(), width, height));
    redrawWanted_ = true;
}

WindowFit::Point SdlStagePicture::stagePoint(double fractionX, double fractionY) const {
    // The stage's size stands in if the query leaves these unset. On an output 1280 wide, fraction
    // 0.5 is pixel 640, which the fit then maps to the stage.
    int width = parts_.stage.stageWidth();
    int height = parts_.stage.stageHeight();
    SDL_GetRendererOutputSize(parts_.renderer, &width, &height);
    return parts_.gpu.fit().toStage({fractionX * width, fractionY * height});
}

bool SdlStagePicture::show() {
    const bool drew = draw(redrawWanted_);
    redrawWanted_ = false;
    // Without a window the result is false even when a new picture was drawn.
    if (parts_.presented && drew) {
        SDL_RenderPresent(parts_.renderer);
        return true;
    }
    return false;
}

bool SdlStagePicture::draw(bool force) {
    if (!parts_.screen.hasDrawCall()) {
        // The clear acts on the current target, so the output itself is selected first. This path
        // ignores `force` and counts as a new picture each time.
        SDL_SetRenderTarget(parts_.renderer, nullptr);
        SDL_SetRenderDrawColor(parts_.renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(parts_.renderer);
        return true;
    }
    bool drew = false;
    // `drew` is captured by reference and read right after, so deliver has to run the task before
    // it returns.
    parts_.deliver([&] { drew = parts_.screen.draw(force); });
    return drew;
}

bool SdlStagePicture::writeScreenshot(const std::string& file) {
    std::string error;
    bool written = false;
    if (SDL_Surface* drawn = parts_.drawnInto) {
        // The frame's own pixels, as they are.
        written = writePng(file, static_cast<const std::uint8_t*>(drawn->pixels), drawn->w,
                           drawn->h, drawn->pitch, error);
    } else {
        // After a present the window's buffer holds nothing reliable: draw the frame again, and
        // read it back once.
        if (parts_.presented) {
            // Forced, since an unchanged frame might otherwise not be drawn; it is not presented,
            // only read back.
            draw(true);
        }
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(parts_.renderer, &width, &height);
        // Four bytes a pixel, rows without gaps: 640 x 360 takes rows of 2560 bytes, 921600 in
        // all. The cast comes first so that the product is computed in size_t.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
        if (SDL_RenderReadPixels(parts_.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                 width * 4) != 0) {
            error = SDL_GetError();
        } else {
            written = writePng(file, pixels.data(), width, height, width * 4, error);
        }
    }
    if (!written) {
        parts_.log("zibbo: cannot write the screenshot '" + file + "': " + error);
    }
    return written;
}

} // namespace platform
