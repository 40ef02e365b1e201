#pragma once

#include "platform/Audio.h"
#include "platform/SoundMixer.h"
#include "platform/TaskQueue.h"
#include "platform/sdl/SdlAudioDevice.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Every channel playing: heard, mixed on the audio device, or timed, ending when its duration
// has passed on the runtime's clock (muted, headless, or without a device). The device opens at
// the first sound heard and closes after a while of silence, so that its thread runs only
// around sounds. Ends are reported as deliveries of their own. Main thread only.
class SdlSoundChannels {
public:
    using Samples = SoundMixer::Samples;
    using Token = SoundMixer::Token;
    using Log = std::function<void(std::string_view)>;

    // The mixer's channels, at most: a play beyond is refused with a log line.
    static constexpr std::size_t MAX_CHANNELS = 256;
    // Silence after which the device closes.
    static constexpr double CLOSING_SILENCE_MS = 3000;

    // `heard`: whether sounds are to be heard at all.
    static std::shared_ptr<SdlSoundChannels> create(TaskQueue& deliveries, Log log, bool heard);
    SdlSoundChannels(TaskQueue& deliveries, Log log, bool heard);

    static double durationMs(const Samples& samples);

    // A playing of `samples` (of the sound at `path`); 0 when none is left or it cannot play.
    Token start(const std::string& path, const std::shared_ptr<const Samples>& samples,
                double offsetMs, int repeats, double volume, Sound::EndCall ended);
    void setVolume(Token token, double volume);
    void stop(Token token);
    // The runtime's clock, once per frame: timed channels whose end has come report it, and a
    // device silent for long enough closes.
    void advance(double nowMs);

    // Sounds are heard: wanted, and no device refused to open.
    bool audible() const { return audible_; }
    bool deviceOpen() const { return device_.isOpen(); }
    bool deviceRunning() const { return device_.running(); }

private:
    struct Playing {
        bool heard = false;
        Sound::EndCall ended;
        double endMs = 0; // timed channels
    };

    // Hands the end of `token` over as a delivery.
    void deliverEnd(Token token);
    void finish(Token token);
    Token startTimed(Token token, double endMs, Sound::EndCall ended);
    // Opens the device; when it cannot be, sounds are timed from now on.
    void openDevice();
    void release(const Playing& ended);

    TaskQueue& deliveries_;
    Log log_;
    bool audible_;
    std::weak_ptr<SdlSoundChannels> self_; // read by the mixer's end reports, on its thread
    std::map<Token, Playing> playing_;
    Token nextToken_ = 1;
    int heard_ = 0;
    double nowMs_ = 0;
    double silentSinceMs_ = 0;
    SoundMixer mixer_;
    SdlAudioDevice device_; // last: it stops mixing before the rest goes
};

} // namespace platform
