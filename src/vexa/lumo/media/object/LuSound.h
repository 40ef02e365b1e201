#pragma once

#include "base/object/DynValue.h"
#include "vexa/lumo/media/object/LuSoundInfo.h"
#include "vexa/lumo/media/object/LuSoundPro.h"

#include <memory>
#include <string>

// A sound of a group: its file, its volume factor, its own play options (over the group's) and
// its channels.
class LuSound {
public:
    // `value` carries `volume` (completed), `param` the sound's own options.
    LuSound(std::string name, std::shared_ptr<LuSoundGroup> group, std::string path, DynValue value,
            DynValue param);

    LuSoundInfo& info() { return info_; }
    const LuSoundInfo& info() const { return info_; }
    LuSoundPro& pro() { return pro_; }
    const LuSoundPro& pro() const { return pro_; }
    const DynValue& value() const { return value_; }
    const DynValue& param() const { return param_; }
    // The load listeners, `progress` and `error`; an absent entry is a detached listener.
    const DynValue& call() const { return call_; }

    double volume() const;
    // Clamps, stores in value.volume and applies to the sound's channels.
    void setVolume(double volume);
    // master × group × sound, from 0 to 1.
    double volumeReal() const;
    // Sets the runtime volume of every channel of the sound.
    void applyVolume();

private:
    LuSoundInfo info_;
    LuSoundPro pro_;
    DynValue value_;
    DynValue param_;
    DynValue call_ = DynValue::bag();
};
