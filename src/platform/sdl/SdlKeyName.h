#pragma once

#include <SDL_keyboard.h>
#include <string>

namespace platform {

// The name a key press has on the stage's key events: SDL's name of the key in lower case, its
// spaces as hyphens so that it is one word ("keypad-enter", "right-shift"), with "ctrl+", then
// "alt+", then "shift+" in front while those are held, either key of each pair
// ("ctrl+shift+1"; on Apple systems the command key counts as ctrl, so that command-C copies).
std::string keyChordName(SDL_Keycode key, Uint16 modifiers);

} // namespace platform
