#include "platform/sdl/SdlKeyName.h"

#include "platform/sdl/SdlKeyNames.h"

#include <algorithm>
#include <cctype>

namespace platform {

std::string keyChordName(SDL_Keycode key, Uint16 modifiers) {
    std::string name = SDL_GetKeyName(key);
    // One word, so that a run script can name every key: "keypad enter" is "keypad-enter".
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
        return c == ' ' ? '-' : static_cast<char>(std::tolower(c));
    });
#ifdef __APPLE__
    const Uint16 control = KMOD_CTRL | KMOD_GUI;
#else
    const Uint16 control = KMOD_CTRL;
#endif
    if (modifiers & KMOD_SHIFT) {
        name = "shift+" + name;
    }
    if (modifiers & KMOD_ALT) {
        name = "alt+" + name;
    }
    if (modifiers & control) {
        name = "ctrl+" + name;
    }
    return name;
}

bool isKeyChordName(std::string_view name) {
    // The modifiers, each at most once and in the order the stage writes them.
    for (const std::string_view prefix : {"ctrl+", "alt+", "shift+"}) {
        if (name.starts_with(prefix) && name.size() > prefix.size()) {
            name.remove_prefix(prefix.size());
        }
    }
    // SDL's spelling: a hyphen that is not the last character stands for a space.
    std::string sdlName(name);
    for (std::size_t at = 0; at + 1 < sdlName.size(); ++at) {
        sdlName[at] = sdlName[at] == '-' ? ' ' : sdlName[at];
    }
    const SDL_Keycode key = SDL_GetKeyFromName(sdlName.c_str());
    // The key's own name, spelt as the stage spells it.
    return key != SDLK_UNKNOWN && keyChordName(key, 0) == name;
}

} // namespace platform
