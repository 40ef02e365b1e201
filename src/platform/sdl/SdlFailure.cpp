/*
 * Builds a one-line error message around SDL's last error, read at the call.
 */
#include "platform/sdl/SdlFailure.h"

#include <SDL.h>

namespace platform {

std::string sdlFailure(const std::string& what) {
    return "zibbo: " + what + ": " + SDL_GetError();
}

} // namespace platform
