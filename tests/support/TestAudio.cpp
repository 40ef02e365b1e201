/*
 * Stands in for the sound system in tests without playing anything. createSound queues a load,
 * which the test then reports on, releases or fails; a loaded sound can be played, and each play
 * adds a channel that runs until it is stopped or ended by the test. The double, its sounds and
 * its channels share one State, which lives as long as any of them. Channel number N sits at index
 * N - 1 of both channels and ends, so these two grow together and never shrink.
 */
#include "support/TestAudio.h"

#include "base/object/DynValue.h"
#include "base/object/NumberText.h"

#include <algorithm>
#include <map>

namespace {

// Owned by its TestSound; the load queue only watches it.
struct SoundState {
    std::string path;
    platform::SoundLoadCalls calls;
    bool loaded = false;
    double durationMs = 0;
};

// The weak pointer lets a load lapse when the test or program lets go of its sound.
struct PendingLoad {
    std::string path;
    std::weak_ptr<SoundState> sound;
};

} // namespace

struct TestAudio::State {
    Deliver deliver;
    Files files;
    std::vector<PendingLoad> loads;
    std::map<std::string, double> durations;
    std::vector<Channel> channels;
    std::vector<platform::Sound::EndCall> ends; // by channel number - 1
    std::vector<std::string> events;
    bool recording = true;

    void record(std::string event) {
        if (recording) {
            events.push_back(std::move(event));
        }
    }
};

namespace {

class TestChannel : public platform::SoundChannel {
public:
    TestChannel(std::shared_ptr<TestAudio::State> state, int number)
        : state_(std::move(state)), number_(number) {}

    void setVolume(double volume) override {
        // Looked up by number on each call, since a later play may move the vector's elements and
        // leave a kept reference dangling.
        TestAudio::Channel& channel = state_->channels[number_ - 1];
        channel.volume = std::clamp(volume, 0.0, 1.0);
        // record checks this too, but testing it here saves building the text when recording is
        // off.
        if (state_->recording) {
            state_->record("volume #" + std::to_string(number_) + " " +
                           numberToText(channel.volume));
        }
    }

    void stop() override {
        TestAudio::Channel& channel = state_->channels[number_ - 1];
        // Stopping a channel that has already ended or been stopped changes nothing and adds no
        // event.
        if (channel.playing) {
            channel.playing = false;
            // Dropping the call means a stopped channel never reports an end, and whatever the
            // call captured is released.
            state_->ends[number_ - 1] = nullptr;
            state_->record("stop #" + std::to_string(number_));
        }
    }

private:
    std::shared_ptr<TestAudio::State> state_;
    int number_;
};

class TestSound : public platform::Sound {
public:
    TestSound(std::shared_ptr<TestAudio::State> state, std::shared_ptr<SoundState> sound)
        : state_(std::move(state)), sound_(std::move(sound)) {}

    std::shared_ptr<platform::SoundChannel> play(double offsetMs, int repeats, double volume,
                                                 EndCall ended) override {
        // A play before the load is complete uses up no channel number and leaves no event.
        if (!sound_->loaded) {
            return nullptr;
        }
        // With two channels started, the next is number 3, kept at index 2.
        const int number = static_cast<int>(state_->channels.size()) + 1;
        volume = std::clamp(volume, 0.0, 1.0);
        state_->channels.push_back({number, sound_->path, offsetMs, repeats, volume, true});
        state_->ends.push_back(std::move(ended));
        state_->record("play " + sound_->path + " #" + std::to_string(number) + " at " +
                       numberToText(offsetMs) + " ms, " + std::to_string(repeats) +
                       " repeats, volume " + numberToText(volume));
        return std::make_shared<TestChannel>(state_, number);
    }

    double durationMs() const override { return sound_->loaded ? sound_->durationMs : 0; }

private:
    std::shared_ptr<TestAudio::State> state_;
    std::shared_ptr<SoundState> sound_;
};

} // namespace

TestAudio::TestAudio(Deliver deliver, Files files) : state_(std::make_shared<State>()) {
    state_->deliver = std::move(deliver);
    state_->files = std::move(files);
}

std::shared_ptr<platform::Sound> TestAudio::createSound(const std::string& path,
                                                        platform::SoundLoadCalls calls) {
    auto sound = std::make_shared<SoundState>();
    sound->path = path;
    sound->calls = std::move(calls);
    // The queue takes its weak reference before the pointer is moved into the TestSound, the
    // sound's only owner from then on.
    state_->loads.push_back({path, sound});
    return std::make_shared<TestSound>(state_, std::move(sound));
}

std::vector<std::string> TestAudio::pendingLoads() const {
    std::vector<std::string> paths;
    for (const PendingLoad& load : state_->loads) {
        if (!load.sound.expired()) {
            paths.push_back(load.path);
        }
    }
    return paths;
}

namespace {

// The first pending load of `path` whose sound still exists; loads of forgotten sounds are
// dropped on the way.
std::shared_ptr<SoundState> takePending(std::vector<PendingLoad>& loads, const std::string& path,
                                        bool remove) {
    std::erase_if(loads, [](const PendingLoad& load) { return load.sound.expired(); });
    auto found = std::find_if(loads.begin(), loads.end(),
                              [&](const PendingLoad& load) { return load.path == path; });
    if (found == loads.end()) {
        return nullptr;
    }
    // The strong reference keeps the state alive while its calls run, even if a call drops the
    // sound itself.
    std::shared_ptr<SoundState> sound = found->sound.lock();
    if (remove) {
        loads.erase(found);
    }
    return sound;
}

} // namespace

bool TestAudio::reportLoad(const std::string& path, std::size_t loaded, std::size_t total) {
    // 50 of 100 leaves the load pending for further reports; 100 of 100 takes it off the queue.
    const bool last = loaded >= total;
    std::shared_ptr<SoundState> sound = takePending(state_->loads, path, last);
    if (!sound) {
        return false;
    }
    if (last) {
        // Set before the progress call, so that a handler can play the sound at once and read its
        // duration.
        sound->loaded = true;
        auto duration = state_->durations.find(path);
        // The duration is fixed at this moment: a later setDuration does not reach a sound already
        // loaded.
        sound->durationMs = duration == state_->durations.end() ? 1000 : duration->second;
    }
    if (sound->calls.progress) {
        // The delivery refers to local variables, so deliver must run it before returning, not
        // store it for later.
        state_->deliver([&] { sound->calls.progress(loaded, total); });
    }
    return true;
}

bool TestAudio::releaseLoad(const std::string& path) {
    // With no files function there are no contents either, and the load fails.
    std::optional<std::string> contents = state_->files ? state_->files(path) : std::nullopt;
    if (!contents || contents->empty()) {
        return failLoad(path);
    }
    return reportLoad(path, contents->size(), contents->size());
}

bool TestAudio::failLoad(const std::string& path) {
    // The load leaves the queue but the sound stays unloaded, so its play keeps returning null.
    std::shared_ptr<SoundState> sound = takePending(state_->loads, path, true);
    if (!sound) {
        return false;
    }
    if (sound->calls.error) {
        state_->deliver([&] { sound->calls.error("cannot decode " + path); });
    }
    return true;
}

void TestAudio::releaseAllLoads() {
    // The list is asked for anew after each release, because a delivered call may create sounds or
    // drop them. Loads that start during the loop are therefore released too.
    for (std::vector<std::string> paths = pendingLoads(); !paths.empty(); paths = pendingLoads()) {
        releaseLoad(paths.front());
    }
}

void TestAudio::setDuration(const std::string& path, double ms) {
    state_->durations[path] = ms;
}

const std::vector<TestAudio::Channel>& TestAudio::channels() const {
    return state_->channels;
}

std::vector<int> TestAudio::playing() const {
    std::vector<int> numbers;
    for (const Channel& channel : state_->channels) {
        if (channel.playing) {
            numbers.push_back(channel.number);
        }
    }
    return numbers;
}

bool TestAudio::endChannel(int number) {
    if (number < 1 || number > static_cast<int>(state_->channels.size()) ||
        !state_->channels[number - 1].playing) {
        return false;
    }
    // The channel is marked as ended and its call taken out before delivery. A handler thus sees
    // it as no longer playing, cannot end it twice, and may start new plays that move the vectors.
    state_->channels[number - 1].playing = false;
    platform::Sound::EndCall ended = std::move(state_->ends[number - 1]);
    // A moved-from function is left in an unspecified state, so it is emptied explicitly.
    state_->ends[number - 1] = nullptr;
    if (ended) {
        state_->deliver(ended);
    }
    return true;
}

const std::vector<std::string>& TestAudio::events() const {
    return state_->events;
}

void TestAudio::clearEvents() {
    state_->events.clear();
}

void TestAudio::setRecording(bool recording) {
    // Switching this off silences plays and stops as well as volume changes, while the channels
    // are still kept up to date.
    state_->recording = recording;
}
