/*
 * Builds the window in a fixed order: the SDL window, its size for the screen's density, the
 * renderer, the smallest size, and last the check for a window manager. That check settles how
 * full screen works from then on: through SDL, or by moving and resizing the window over its
 * display. In the second way `uncovered_` is both the place to return to and the mark that the
 * window is covering, so fullScreen and coverScreen both rest on it.
 */
#include "platform/sdl/SdlWindow.h"

#include "platform/WindowFit.h"
#include "platform/sdl/SdlFailure.h"
#include "platform/sdl/SdlTextureDecoder.h"
#include "platform/sdl/SdlWindowManager.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace platform {

namespace {
// The window can shrink to this fraction of its first size, and no further.
constexpr int MINIMUM_WINDOW_DIVISOR = 4;
// The window's own keys.
constexpr std::string_view TOGGLE_FULL_SCREEN_KEY = "f11";
constexpr std::string_view LEAVE_FULL_SCREEN_KEY = "escape";
} // namespace

bool SdlWindow::startVideo() {
#if defined(__linux__) && !defined(__ANDROID__)
    // One of the three variables is enough to go on, even if set to nothing, since getenv gives
    // null only for an unset one.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        return false;
    }
#endif
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

std::unique_ptr<SdlWindow> SdlWindow::open(int width, int height, std::optional<double> dpi,
                                           Log log, std::string& error) {
    SDL_Window* window =
        SDL_CreateWindow("Zibbo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!window) {
        error = sdlFailure("cannot open the window");
        return nullptr;
    }
    // From here the object owns the window, so a return without a renderer still destroys it.
    std::unique_ptr<SdlWindow> opened(new SdlWindow(window, std::move(log)));
    opened->fitDensity(dpi);
    opened->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!opened->renderer_) {
        opened->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!opened->renderer_) {
        error = sdlFailure("cannot create the renderer");
        return nullptr;
    }
    opened->limitShrinking();
    opened->managed_ = hasWindowManager(window);
    return opened;
}

SdlWindow::~SdlWindow() {
    if (renderer_) {
        // The renderer goes before the window it draws in; it is null when open() failed to make
        // one.
        SDL_DestroyRenderer(renderer_);
    }
    SDL_DestroyWindow(window_);
}

void SdlWindow::fitDensity(std::optional<double> dpi) {
    // Where the system scales windows by the screen's density itself, a window unit is more
    // than a pixel, and the window is left as it is.
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSizeInPixels(window_, &pixelWidth, &pixelHeight);
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (!dpi) {
        dpi = screenDpi();
    }
    SDL_Rect usable{};
    // A width of zero would also be divided by below.
    if (windowWidth <= 0 || pixelWidth > windowWidth || !dpi ||
        SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        return;
    }
    const double density = WindowFit::densityScale(*dpi);
    const double room = std::min(static_cast<double>(usable.w) / windowWidth,
                                 static_cast<double>(usable.h) / windowHeight);
    // The window grows by the density but no further than the usable area, and the floor of 1
    // keeps a window already too large from being shrunk. With a density of 2, a window of 800x600
    // and a usable area of 1400x1000, room is min(1.75, 1.67), so the window becomes 1333x1000.
    const double scale = std::min(density, std::max(1.0, room));
    if (scale > 1) {
        SDL_SetWindowSize(window_, static_cast<int>(std::lround(windowWidth * scale)),
                          static_cast<int>(std::lround(windowHeight * scale)));
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
}

void SdlWindow::limitShrinking() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // A first size of 800x600 gives 200x150; a side under 4 would divide to 0, which SDL refuses
    // as a minimum.
    SDL_SetWindowMinimumSize(window_, std::max(1, width / MINIMUM_WINDOW_DIVISOR),
                             std::max(1, height / MINIMUM_WINDOW_DIVISOR));
}

void SdlWindow::size(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

std::optional<double> SdlWindow::screenDpi() const {
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 &&
        dpi > 0) {
        return dpi;
    }
    return std::nullopt;
}

bool SdlWindow::outOfSight() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void SdlWindow::showIcon(const std::string& file) {
    std::ifstream stream(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(stream), {}};
    // Stands if the file does not open: the iterators read the buffer without touching the
    // stream's state, so `stream` below tells only of the opening.
    std::string error = "cannot read " + file;
    const std::shared_ptr<display::PixelBuffer> pixels =
        stream ? SdlTextureDecoder::decodeNow(bytes, error) : nullptr;
    // The surface borrows the bytes of `pixels`, which must outlive it; SDL copies the icon, so
    // the surface can be freed at once.
    SDL_Surface* icon = pixels ? SDL_CreateRGBSurfaceWithFormatFrom(
                                     pixels->bytes.data(), pixels->width, pixels->height, 32,
                                     pixels->width * 4, SDL_PIXELFORMAT_RGBA32)
                               : nullptr;
    if (icon) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    } else {
        log_("zibbo: no window icon: " + (pixels ? std::string(SDL_GetError()) : error));
    }
}

bool SdlWindow::fullScreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP, which setFullScreen asks for, contains this flag's bit.
    return managed_ ? (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0
                    : uncovered_.has_value();
}

void SdlWindow::setFullScreen(bool fullScreen) {
    if (!managed_) {
        coverScreen(fullScreen);
    } else if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
               0) {
        log_(sdlFailure(fullScreen ? "cannot go full screen" : "cannot leave the full screen"));
    }
}

void SdlWindow::coverScreen(bool cover) {
    // Covering twice would save the screen's own bounds as the place to return to, and uncovering
    // twice would read an empty `uncovered_`.
    if (cover == uncovered_.has_value()) {
        return;
    }
    if (!cover) {
        SDL_SetWindowSize(window_, uncovered_->w, uncovered_->h);
        SDL_SetWindowPosition(window_, uncovered_->x, uncovered_->y);
        uncovered_.reset();
        return;
    }
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) != 0) {
        log_(sdlFailure("cannot go full screen"));
        return;
    }
    SDL_Rect window{};
    SDL_GetWindowPosition(window_, &window.x, &window.y);
    SDL_GetWindowSize(window_, &window.w, &window.h);
    // Saved before the window moves, and only once the screen's bounds are known, so a failure
    // above leaves the window counted as not covering.
    uncovered_ = window;
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
}

void SdlWindow::handleKey(std::string_view name, bool keysCaptured) {
    if (name == TOGGLE_FULL_SCREEN_KEY) {
        setFullScreen(!fullScreen());
    } else if (name == LEAVE_FULL_SCREEN_KEY && fullScreen() && !keysCaptured) {
        setFullScreen(false);
    }
}

} // namespace platform
