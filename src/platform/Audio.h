#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// What a sound reports while its file loads, always on the main thread, each report a delivery
// of its own: progress in bytes after each chunk read, a last report where loaded equals total
// once the sound is decoded and playable, or one error instead (the file is missing, empty,
// truncated or not a sound).
struct SoundLoadCalls {
    std::function<void(std::size_t bytesLoaded, std::size_t bytesTotal)> progress;
    std::function<void(std::string message)> error;
};

// One playing of a sound.
class SoundChannel {
public:
    virtual ~SoundChannel() = default;
    // 0 (silent) to 1; values outside are clamped.
    virtual void setVolume(double volume) = 0;
    // Ends the playing at once; its end is not reported.
    virtual void stop() = 0;
};

// A sound file, loading from its creation on.
class Sound {
public:
    // The end report of a channel: on the main thread, once its repeats have played, never
    // inside the call that started it.
    using EndCall = std::function<void()>;

    // Forgetting the sound stops its load reports; its channels play on.
    virtual ~Sound() = default;
    // Plays from `offsetMs` into the sound (each repeat starts there too), `repeats` more times
    // after the first playing, at `volume` (0 to 1). Null when the sound is not loaded.
    virtual std::shared_ptr<SoundChannel> play(double offsetMs, int repeats, double volume,
                                               EndCall ended) = 0;
    // The length of one playing from the start, in milliseconds; 0 until loaded.
    virtual double durationMs() const = 0;
};

// Sounds: loading a file, playing it with an offset, repeats and volume on a channel, channel
// ends. Every answer arrives on the main thread, as a delivery of its own, never inside the call
// that asked.
class Audio {
public:
    virtual ~Audio() = default;
    // A sound read from `path` under the data root; it starts loading at once.
    virtual std::shared_ptr<Sound> createSound(const std::string& path, SoundLoadCalls calls) = 0;
};

} // namespace platform
