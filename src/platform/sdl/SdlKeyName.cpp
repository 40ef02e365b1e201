/*
 * Builds the name of a key chord from back to front: the key in lower case first, then each held
 * modifier put before it.
 */
#include "platform/sdl/SdlKeyName.h"

#include <algorithm>
#include <cctype>

namespace platform {

std::string keyChordName(SDL_Keycode key, Uint16 modifiers) {
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
#ifdef __APPLE__
    const Uint16 control = KMOD_CTRL | KMOD_GUI;
#else
    const Uint16 control = KMOD_CTRL;
#endif
    // Alt goes on first so that ctrl ends up leading: ctrl, alt and C give "ctrl+alt+c".
    if (modifiers & KMOD_ALT) {
        name = "alt+" + name;
    }
    if (modifiers & control) {
        name = "ctrl+" + name;
    }
    return name;
}

} // namespace platform
