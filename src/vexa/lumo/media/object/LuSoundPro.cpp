/*
 * Keeps the playing channels as pairs of id and channel in insertion order and finds them by
 * linear search. Adding, replacing and removing all go through setChannel, and the listings hand
 * out copies.
 */
#include "vexa/lumo/media/object/LuSoundPro.h"

#include <algorithm>

std::shared_ptr<LuSoundChannel> LuSoundPro::getChannel(std::string_view id) const {
    if (id.empty()) {
        // The front entry is the one whose id was added earliest among those still held.
        return channels_.empty() ? nullptr : channels_.front().second;
    }
    auto found = std::find_if(channels_.begin(), channels_.end(),
                              [&](const auto& entry) { return entry.first == id; });
    return found == channels_.end() ? nullptr : found->second;
}

void LuSoundPro::setChannel(const std::string& id, std::shared_ptr<LuSoundChannel> channel) {
    auto found = std::find_if(channels_.begin(), channels_.end(),
                              [&](const auto& entry) { return entry.first == id; });
    if (!channel) {
        if (found != channels_.end()) {
            channels_.erase(found);
        }
    } else if (found != channels_.end()) {
        // Replacing keeps the entry's position: with ids a and b held, a new channel for a stays
        // first.
        found->second = std::move(channel);
    } else {
        channels_.emplace_back(id, std::move(channel));
    }
}

std::vector<std::string> LuSoundPro::listChannel() const {
    std::vector<std::string> ids;
    for (const auto& entry : channels_) {
        ids.push_back(entry.first);
    }
    return ids;
}

std::vector<std::shared_ptr<LuSoundChannel>> LuSoundPro::channels() const {
    std::vector<std::shared_ptr<LuSoundChannel>> result;
    for (const auto& entry : channels_) {
        result.push_back(entry.second);
    }
    return result;
}
