#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// Sound channels mixed into one output of 16-bit stereo frames. Channels are added, changed and
// removed on one thread (the main thread) while mix() runs on another (the audio device's); a
// lock lies between, held only to walk the channels.
class SoundMixer {
public:
    // A sound's 16-bit frames: one sample each (mono, heard on both sides), or two (left then
    // right). A mono sound is kept so: half the memory.
    struct Samples {
        int channels = 2;
        std::vector<std::int16_t> values;

        std::size_t frames() const { return values.size() / static_cast<std::size_t>(channels); }
    };
    using Token = std::uint64_t;
    // A channel played to its end; on the thread that mixes.
    using EndCall = std::function<void(Token)>;

    explicit SoundMixer(EndCall ended) : ended_(std::move(ended)) {}

    // Plays `samples` from frame `start`, `repeats` more times after the first, each time from
    // `start`, at `volume` (0 to 1).
    void add(Token token, std::shared_ptr<const Samples> samples, std::size_t start, int repeats,
             double volume);
    void setVolume(Token token, double volume);
    // Stops a channel; its end is not reported.
    void remove(Token token);
    std::size_t channels() const;
    // Writes `frames` frames into `out`: the sum of the channels, clipped. The channels that
    // ended within them are reported once the lock is let go.
    void mix(std::int16_t* out, std::size_t frames);

private:
    struct Channel {
        Token token = 0;
        std::shared_ptr<const Samples> samples;
        std::size_t start = 0;    // frame
        std::size_t position = 0; // frame
        int repeatsLeft = 0;
        int gain = 0; // in 1/256
    };
    static int gainOf(double volume);
    // Adds `frames` frames of `samples` from `first` at `gain` to the stereo sums at `into`.
    static void add(const Samples& samples, std::size_t first, std::size_t frames, int gain,
                    std::int32_t* into);

    EndCall ended_;
    mutable std::mutex mutex_;
    std::vector<Channel> channels_;
    // The mixing thread's own.
    std::vector<std::int32_t> sums_;
    std::vector<Token> endedNow_;
};

} // namespace platform
