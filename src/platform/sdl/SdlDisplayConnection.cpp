/*
 * Finds the X11 connection behind an SDL window once, then tells whether events may be waiting on
 * it; without such a connection the answer is yes.
 */
#include "platform/sdl/SdlDisplayConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <poll.h>
#endif

namespace platform {

SdlDisplayConnection::SdlDisplayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version before filling `info`, so it must be set first.
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11) {
        x11Display_ = info.info.x11.display;
    }
#else
    (void)window;
#endif
}

bool SdlDisplayConnection::mayHoldEvents() const {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (auto* display = static_cast<Display*>(x11Display_)) {
        if (QLength(display) > 0) {
            return true;
        }
        // The timeout of 0 makes this a look, not a wait.
        pollfd socket{ConnectionNumber(display), POLLIN, 0};
        // Readable, or failed: a read finds out which.
        return poll(&socket, 1, 0) != 0;
    }
#endif
    return true;
}

} // namespace platform
