#pragma once

#include "platform/SoundMixer.h"

#include <cstdint>
#include <string>

namespace platform {

// The audio device a mixer plays through. SDL's audio thread runs from open() to close(), even
// while paused, waking at every buffer: so it is opened for sounds that are heard and closed
// once they have long ended.
class SdlAudioDevice {
public:
    explicit SdlAudioDevice(SoundMixer& mixer) : mixer_(mixer) {}
    ~SdlAudioDevice() { close(); }
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the system's default device, paused; false with `error` set when none answers.
    bool open(std::string& error);
    void close();
    bool isOpen() const { return device_ != 0; }
    void setPaused(bool paused);
    // Open and mixing.
    bool running() const;

private:
    static void fill(void* mixer, std::uint8_t* stream, int length);

    SoundMixer& mixer_;
    std::uint32_t device_ = 0;
};

} // namespace platform
