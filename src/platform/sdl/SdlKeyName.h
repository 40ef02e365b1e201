#pragma once

#include <SDL_keyboard.h>
#include <string>

namespace platform {

// The name a key press has on the stage's key events: SDL's name of the key in lower case,
// with "ctrl+" and then "alt+" in front while those are held (on Apple systems the command key
// counts as ctrl, so that command-C copies). Shift is not part of the name: it changes no key.
std::string keyChordName(SDL_Keycode key, Uint16 modifiers);

} // namespace platform
