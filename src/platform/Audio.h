#pragma once

namespace platform {

// Sounds: loading a file, playing it with an offset, repeats and volume on a channel, channel ends.
// The interface grows with the capability; every answer arrives on the main thread, as a
// delivery of its own, never inside the call that asked.
class Audio {
public:
    virtual ~Audio() = default;
};

} // namespace platform
