/*
 * Holds a sound's own volume factor and combines it with the master's and the group's. A change is
 * stored before it is applied, because each channel reads it back through volumeReal.
 */
#include "vexa/lumo/media/object/LuSound.h"

#include "vexa/lumo/media/LuAudio.h"
#include "vexa/lumo/media/object/LuSoundChannel.h"
#include "vexa/lumo/media/object/LuSoundGroup.h"
#include "vexa/lumo/media/object/LuSoundLevel.h"

LuSound::LuSound(std::string name, std::shared_ptr<LuSoundGroup> group, std::string path,
                 DynValue value, DynValue param)
    : info_(std::move(name), std::move(group), std::move(path)), value_(std::move(value)),
      param_(std::move(param)) {}

double LuSound::volume() const {
    return LuSoundLevel::volumeOf(value_);
}

void LuSound::setVolume(double volume) {
    value_.asBag().set("volume", LuSoundLevel::volume(volume));
    applyVolume();
}

double LuSound::volumeReal() const {
    // A sound without a group counts as being in one at full volume.
    const double group = info_.group() ? info_.group()->volume() : LuSoundLevel::FULL;
    // Master 50, group 80 and sound 50 give 0.5 × 0.8 × 0.5 = 0.2.
    return LuAudio::volume() / LuSoundLevel::FULL * group / LuSoundLevel::FULL * volume() /
           LuSoundLevel::FULL;
}

void LuSound::applyVolume() {
    for (const std::shared_ptr<LuSoundChannel>& channel : pro_.channels()) {
        channel->applyVolume();
    }
}
