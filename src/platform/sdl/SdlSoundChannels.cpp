/*
 * Starts sound channels under tokens and sees each to its end or stop. A channel is either mixed
 * on the device, with its end reported by the mixer, or kept as an entry whose end time advance()
 * compares with the clock. Both kinds of end pass through deliverEnd() to the task queue, and
 * finish() later drops the entry and makes the end call. heard_ counts the entries on the device,
 * which runs while the count is above zero.
 */
#include "platform/sdl/SdlSoundChannels.h"

#include "platform/sdl/SoundDecoding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace platform {

std::shared_ptr<SdlSoundChannels> SdlSoundChannels::create(TaskQueue& deliveries, Log log,
                                                           bool heard) {
    auto channels = std::make_shared<SdlSoundChannels>(deliveries, std::move(log), heard);
    // Ends reach the object through self_, so one built without create() would have its ends
    // dropped.
    channels->self_ = channels;
    return channels;
}

SdlSoundChannels::SdlSoundChannels(TaskQueue& deliveries, Log log, bool heard)
    : deliveries_(deliveries), log_(std::move(log)), audible_(heard),
      mixer_([this](Token token) { deliverEnd(token); }), device_(mixer_) {}

double SdlSoundChannels::durationMs(const Samples& samples) {
    return static_cast<double>(samples.frames()) * 1000 / SOUND_RATE;
}

void SdlSoundChannels::deliverEnd(Token token) {
    // A weak pointer rather than `this`: a delivery may run after the channels are gone, and then
    // does nothing.
    deliveries_.push([weak = self_, token] {
        if (const std::shared_ptr<SdlSoundChannels> alive = weak.lock()) {
            alive->finish(token);
        }
    });
}

void SdlSoundChannels::finish(Token token) {
    auto found = playing_.find(token);
    if (found == playing_.end()) {
        return; // stopped meanwhile
    }
    // The entry is out of the map and the count before the call, so the end call may itself start
    // or stop channels.
    Playing ending = std::move(found->second);
    playing_.erase(found);
    release(ending);
    if (ending.ended) {
        ending.ended();
    }
}

void SdlSoundChannels::release(const Playing& ended) {
    // The last channel heard pauses the device: it mixes nothing until the next.
    if (ended.heard && --heard_ == 0) {
        device_.setPaused(true);
        silentSinceMs_ = nowMs_;
    }
}

SdlSoundChannels::Token SdlSoundChannels::startTimed(Token token, double endMs,
                                                     Sound::EndCall ended) {
    Playing entry;
    entry.ended = std::move(ended);
    entry.endMs = endMs;
    playing_.emplace(token, std::move(entry));
    return token;
}

void SdlSoundChannels::openDevice() {
    std::string error;
    if (!device_.open(error)) {
        // Nothing sets this back to true, so one refusal is final and later starts do not try the
        // device again.
        audible_ = false;
        log_("zibbo: no audio device (" + error + "), sounds are timed but not heard");
    }
}

SdlSoundChannels::Token SdlSoundChannels::start(const std::string& path,
                                                const std::shared_ptr<const Samples>& samples,
                                                double offsetMs, int repeats, double volume,
                                                Sound::EndCall ended) {
    const Token token = nextToken_++;
    const std::size_t frames = samples->frames();
    // An offset past the end is cut to the length, which leaves no frames to play.
    const std::size_t first =
        std::min(frames, static_cast<std::size_t>(std::floor(offsetMs * SOUND_RATE / 1000)));
    const double onceMs = static_cast<double>(frames - first) * 1000 / SOUND_RATE;
    // Each repeat is timed from the offset again: a 2000 ms sound from 500 ms with 2 repeats ends
    // after 1500 * 3 = 4500 ms.
    const double timedEndMs = nowMs_ + onceMs * (static_cast<double>(repeats) + 1);
    // Comes before the checks of audible_ below, because a failed opening clears it and this sound
    // must then be timed.
    if (first < frames && audible_ && !device_.isOpen()) {
        openDevice();
    }
    if (!audible_) {
        // What would be heard, for whoever reads the log of a silent run.
        char line[128];
        std::snprintf(line, sizeof line, " plays from %g ms, %d repeats, volume %g", offsetMs,
                      repeats, std::clamp(volume, 0.0, 1.0));
        log_("zibbo: sound " + path + line + " (not heard)");
    }
    // A sound with no frames left is timed too: its end is due at the next advance(), so the
    // caller has its token before the end call comes.
    if (first == frames || !audible_) {
        return startTimed(token, timedEndMs, std::move(ended));
    }
    if (mixer_.channels() >= MAX_CHANNELS) {
        log_("zibbo: every one of the " + std::to_string(MAX_CHANNELS) +
             " sound channels is playing; a sound is left out");
        // Tokens count from 1, so 0 stands for no channel; the end call is dropped unmade.
        return 0;
    }
    Playing entry;
    entry.heard = true;
    entry.ended = std::move(ended);
    playing_.emplace(token, std::move(entry));
    mixer_.add(token, samples, first, repeats, volume);
    // The channel is in the mixer before the device resumes, so there is something to mix at once.
    if (heard_++ == 0) {
        device_.setPaused(false);
    }
    return token;
}

void SdlSoundChannels::setVolume(Token token, double volume) {
    mixer_.setVolume(token, volume);
}

void SdlSoundChannels::stop(Token token) {
    auto found = playing_.find(token);
    if (found == playing_.end()) {
        return;
    }
    // A stopped channel gets no end call, and an end already queued for it finds no entry in
    // finish().
    const Playing stopped = std::move(found->second);
    playing_.erase(found);
    if (stopped.heard) {
        mixer_.remove(token);
    }
    release(stopped);
}

void SdlSoundChannels::advance(double nowMs) {
    nowMs_ = nowMs;
    // Paused at 10000 ms, the device closes at the first advance() from 13000 ms on, unless a
    // heard sound starts before.
    if (heard_ == 0 && device_.isOpen() && nowMs - silentSinceMs_ >= CLOSING_SILENCE_MS) {
        device_.close();
    }
    std::vector<std::pair<double, Token>> due;
    for (auto& [token, entry] : playing_) {
        if (!entry.heard && entry.endMs <= nowMs) {
            due.emplace_back(entry.endMs, token);
            entry.endMs = INFINITY; // handed over once: an end that never comes again
        }
    }
    // The map runs by token, but ends go out by time: token 5 due at 90 ms comes before token 3
    // due at 100 ms.
    std::sort(due.begin(), due.end());
    for (const auto& [endMs, token] : due) {
        deliverEnd(token);
    }
}

} // namespace platform
