#pragma once

struct SDL_Window;

namespace platform {

// The connection to the display server behind a window, looked at without reading it. On X11
// events that came wait in the client library's queue or on the socket, so both can be
// checked; elsewhere the connection cannot tell.
class SdlDisplayConnection {
public:
    // For `window`, which may be null (no window: nothing to tell).
    explicit SdlDisplayConnection(SDL_Window* window);

    // False only when reading the connection is known to bring no event.
    bool mayHoldEvents() const;

private:
    [[maybe_unused]] void* x11Display_ = nullptr; // X11 only
};

} // namespace platform
