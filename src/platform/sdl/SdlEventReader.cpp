#include "platform/sdl/SdlEventReader.h"

#include <SDL.h>
#include <chrono>

namespace platform {

namespace {
// A display connection known to hold nothing is still read this often.
constexpr std::chrono::milliseconds QUIET_READ_INTERVAL{100};
} // namespace

SdlEventReader::SdlEventReader(SDL_Window* window)
    : connection_(window), policy_(std::chrono::nanoseconds(QUIET_READ_INTERVAL).count()) {}

void SdlEventReader::read(std::uint64_t now,
                          const std::function<void(const SDL_Event& event)>& handle) {
    if (policy_.shouldRead(used_, connection_.mayHoldEvents(), now)) {
        SDL_PumpEvents();
    }
    used_ = false;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        used_ = true;
        handle(event);
    }
}

} // namespace platform
