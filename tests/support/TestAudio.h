#pragma once

#include "platform/Audio.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The test runtime's sounds: loads wait until the test releases them, channels play until the
// test ends them, and every play, volume change and stop is recorded. Sounds and channels may
// outlive the double; they then only record.
class TestAudio : public platform::Audio {
public:
    using Deliver = std::function<void(const std::function<void()>& delivery)>;
    using Files = std::function<std::optional<std::string>(const std::string& path)>;

    // One started channel; `volume` follows its changes.
    struct Channel {
        int number; // from 1, in the order of the plays
        std::string path;
        double offsetMs;
        int repeats;
        double volume;
        bool playing;
    };

    // Reports go through `deliver`; a released load finds its file's size through `files`.
    TestAudio(Deliver deliver, Files files);

    std::shared_ptr<platform::Sound> createSound(const std::string& path,
                                                 platform::SoundLoadCalls calls) override;

    // Paths of the loads under way, in the order they were asked for.
    std::vector<std::string> pendingLoads() const;
    // A progress report of the first pending load of `path`; `loaded` equal to `total` ends it
    // and makes the sound playable. False when no such load is pending.
    bool reportLoad(const std::string& path, std::size_t loaded, std::size_t total);
    // Ends the first pending load of `path` with the file's size, or with an error when the
    // runtime has no such file or it is empty.
    bool releaseLoad(const std::string& path);
    bool failLoad(const std::string& path);
    // Releases every pending load, in order.
    void releaseAllLoads();
    // The duration the sounds of `path` report once loaded (1000 ms unless set).
    void setDuration(const std::string& path, double ms);

    // Every channel started so far.
    const std::vector<Channel>& channels() const;
    // The numbers of the channels still playing.
    std::vector<int> playing() const;
    // The end of channel `number`'s playback, as the runtime reports it; false when it is not
    // playing.
    bool endChannel(int number);
    // "play PATH #N at OFFSET ms, REPEATS repeats, volume V", "volume #N V", "stop #N".
    const std::vector<std::string>& events() const;
    void clearEvents();
    // Off: volume changes update the channels without adding events (benchmarks).
    void setRecording(bool recording);

    struct State;

private:
    std::shared_ptr<State> state_;
};
