#pragma once

struct SDL_Window;

namespace platform {

// Whether a window manager runs on the display of `window`: something that puts windows on the
// full screen and keeps them to their smallest size. A bare X server has none (a virtual one,
// a kiosk); every other system manages its windows itself.
bool hasWindowManager(SDL_Window* window);

} // namespace platform
