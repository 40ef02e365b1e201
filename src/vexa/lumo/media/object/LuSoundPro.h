#pragma once

#include "platform/Audio.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class LuSoundChannel;

// The playing side of a sound: the runtime's sound object and the channels now playing, by id.
class LuSoundPro {
public:
    const std::shared_ptr<platform::Sound>& sound() const { return sound_; }
    void setSound(std::shared_ptr<platform::Sound> sound) { sound_ = std::move(sound); }

    // The channel under `id`; with "" the first one. Null when there is none.
    std::shared_ptr<LuSoundChannel> getChannel(std::string_view id = "") const;
    // Null takes the channel out.
    void setChannel(const std::string& id, std::shared_ptr<LuSoundChannel> channel);
    // The ids that hold a channel, in the order of their plays.
    std::vector<std::string> listChannel() const;
    // The channels, in a copy that stays valid while channels come and go.
    std::vector<std::shared_ptr<LuSoundChannel>> channels() const;

private:
    std::shared_ptr<platform::Sound> sound_;
    // Few at a time, and ids are not reused: a list that forgets the ids it drops.
    std::vector<std::pair<std::string, std::shared_ptr<LuSoundChannel>>> channels_;
};
