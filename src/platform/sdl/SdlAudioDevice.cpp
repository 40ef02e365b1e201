#include "platform/sdl/SdlAudioDevice.h"

#include "platform/sdl/SoundDecoding.h"

#include <SDL.h>

namespace platform {

namespace {

// 11.6 ms at 44.1 kHz: a click starts soon after its tap, and closing waits for one buffer.
constexpr Uint16 BUFFER_FRAMES = 512;

} // namespace

bool SdlAudioDevice::open(std::string& error) {
    if (device_) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SOUND_RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = &SdlAudioDevice::fill;
    wanted.userdata = &mixer_;
    // No changes allowed: SDL converts the mixer's frames to what the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!device_) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void SdlAudioDevice::close() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::setPaused(bool paused) {
    if (device_) {
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    }
}

bool SdlAudioDevice::running() const {
    return device_ && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING;
}

void SdlAudioDevice::fill(void* mixer, std::uint8_t* stream, int length) {
    static_cast<SoundMixer*>(mixer)->mix(reinterpret_cast<std::int16_t*>(stream),
                                         static_cast<std::size_t>(length) / 4);
}

} // namespace platform
