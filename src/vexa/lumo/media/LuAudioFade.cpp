/*
 * Moves channel volumes frame by frame until a fade-in reaches full or a fade-out reaches zero. A
 * channel enters a list through an enter method, which also sets its flag, and the frame handler
 * calls advanceFades() to step both lists. Flag and list must change together, because the walk
 * runs over a copy and relies on the flag to skip channels that have left since.
 */
#include "vexa/lumo/core/LuEvent.h"
#include "base/object/FunctionValue.h"
#include "vexa/lumo/media/LuAudio.h"
#include "vexa/lumo/media/object/LuSoundLevel.h"

#include <algorithm>

// The fades: the lists of channels fading in and out, and the frame handler that moves them.

namespace {

constexpr std::string_view LOOP_ID = "LuAudioLoop";

// The channels of one walk of a fade list: a copy, since channels leave the lists during the
// walk, kept between frames so that a frame allocates nothing.
std::vector<std::shared_ptr<LuSoundChannel>>& walk() {
    // Both walks share this one vector, so advanceFades() must not be called again from within a
    // walk: refilling it would break the loop in progress.
    static std::vector<std::shared_ptr<LuSoundChannel>> channels;
    return channels;
}

void take(std::vector<std::shared_ptr<LuSoundChannel>>& list, const LuSoundChannel& channel) {
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const auto& entry) { return entry.get() == &channel; });
    if (found != list.end()) {
        list.erase(found);
    }
}

} // namespace

void LuAudio::enterFadeIn(LuSoundChannel& channel) {
    if (!channel.fadingIn) {
        // The flag keeps a channel from being listed twice and so stepped twice per frame. The
        // channel must already be owned by a shared_ptr for shared_from_this().
        channel.fadingIn = true;
        fadeIn_.push_back(channel.shared_from_this());
    }
}

void LuAudio::enterFadeOut(LuSoundChannel& channel) {
    if (!channel.fadingOut) {
        channel.fadingOut = true;
        fadeOut_.push_back(channel.shared_from_this());
    }
}

void LuAudio::leaveFadeIn(LuSoundChannel& channel) {
    if (channel.fadingIn) {
        // Set before take(), as the list may hold the last reference and erasing it would end the
        // channel's life.
        channel.fadingIn = false;
        take(fadeIn_, channel);
    }
}

void LuAudio::leaveFadeOut(LuSoundChannel& channel) {
    if (channel.fadingOut) {
        channel.fadingOut = false;
        take(fadeOut_, channel);
    }
}

void LuAudio::advanceFades() {
    std::vector<std::shared_ptr<LuSoundChannel>>& channels = walk();
    if (!fadeOut_.empty()) {
        channels.assign(fadeOut_.begin(), fadeOut_.end());
        for (const std::shared_ptr<LuSoundChannel>& channel : channels) {
            if (!channel->fadingOut) {
                continue; // stopped by a call made earlier in this walk
            }
            const double frames = LuSoundLevel::fadeFrames(channel->param(), "fadeOut");
            // With `fadeOut` 20 each frame takes off 100 / 20 = 5, so a channel at 100 needs 20
            // frames and one at 50 needs 10.
            channel->setVolume(channel->volume() - LuSoundLevel::FULL / frames);
            channel->applyVolume();
            if (channel->volume() == 0) {
                channel->stop(true, true);
            }
        }
        // Releases the copied references now, so that finished channels are not kept alive until
        // the next walk.
        channels.clear();
    }
    if (!fadeIn_.empty()) {
        channels.assign(fadeIn_.begin(), fadeIn_.end());
        for (const std::shared_ptr<LuSoundChannel>& channel : channels) {
            if (!channel->fadingIn) {
                continue;
            }
            const double frames = LuSoundLevel::fadeFrames(channel->param(), "fadeIn");
            channel->setVolume(channel->volume() + LuSoundLevel::FULL / frames);
            channel->applyVolume();
            if (channel->volume() == LuSoundLevel::FULL) {
                leaveFadeIn(*channel);
                // Still valid after leaving the list, because the walk's copy holds the channel.
                channel->open = true;
            }
        }
        channels.clear();
    }
}

void LuAudio::defineGlobalLoop() {
    static const DynValue handler = DynValue(makeFunction([] { advanceFades(); }));
    if (!LuEvent::isGlobalEvent("enterFrame", LOOP_ID)) {
        LuEvent::addGlobalEvent(handler, "enterFrame", "global", LOOP_ID);
    }
}

// The fade lists stay as they are: fades under way keep their level until advanceFades() runs
// again.
void LuAudio::removeGlobalLoop() {
    LuEvent::removeGlobalEvent("enterFrame", {}, LOOP_ID);
}
