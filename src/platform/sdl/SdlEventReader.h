#pragma once

#include "platform/EventReadPolicy.h"
#include "platform/sdl/SdlDisplayConnection.h"

#include <cstdint>
#include <functional>

struct SDL_Window;
union SDL_Event;

namespace platform {

// Reads the window system's events for the frame loop, skipping the read of a connection
// known to hold nothing (see EventReadPolicy).
class SdlEventReader {
public:
    // For `window`, which may be null (headless).
    explicit SdlEventReader(SDL_Window* window);

    // Something but the event reads used the display connection: a picture was presented, a
    // task handled.
    void connectionUsed() { used_ = true; }
    // Hands each event that came to `handle`; `now` in nanoseconds of the steady clock.
    void read(std::uint64_t now, const std::function<void(const SDL_Event& event)>& handle);

private:
    SdlDisplayConnection connection_;
    EventReadPolicy policy_;
    bool used_ = true;
};

} // namespace platform
