/*
 * Keeps sounds by name together with the volume factor they share. setVolume stores the clamped
 * factor first, then has each sound update its channels, which read the group's factor back
 * through volumeReal.
 */
#include "vexa/lumo/media/object/LuSoundGroup.h"

#include "vexa/lumo/media/object/LuSound.h"
#include "vexa/lumo/media/object/LuSoundLevel.h"

LuSoundGroup::LuSoundGroup(std::string name, DynValue value, DynValue param)
    : info_(std::move(name)), value_(std::move(value)), param_(std::move(param)) {}

void LuSoundGroup::setSound(const std::string& name, std::shared_ptr<LuSound> sound) {
    if (sound) {
        list_.set(name, std::move(sound));
    } else {
        // setVolume no longer reaches a sound taken out here, so its playing channels keep their
        // level until their volume is next applied.
        list_.clear(name);
    }
}

std::vector<std::shared_ptr<LuSound>> LuSoundGroup::sounds() const {
    std::vector<std::shared_ptr<LuSound>> result;
    list_.forEachSet([&](const std::string&, const std::shared_ptr<LuSound>& sound) {
        result.push_back(sound);
    });
    return result;
}

double LuSoundGroup::volume() const {
    return LuSoundLevel::volumeOf(value_);
}

void LuSoundGroup::setVolume(double volume) {
    value_.asBag().set("volume", LuSoundLevel::volume(volume));
    for (const std::shared_ptr<LuSound>& sound : sounds()) {
        sound->applyVolume();
    }
}
