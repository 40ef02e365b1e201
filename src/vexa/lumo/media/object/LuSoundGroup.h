#pragma once

#include "base/object/DynValue.h"
#include "vexa/lumo/display/object/LuNamedEntries.h"
#include "vexa/lumo/media/object/LuSoundGroupInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LuSound;

// A named group of sounds: a volume factor shared by its sounds and the play options they
// start from.
class LuSoundGroup {
public:
    // `value` carries `volume`, `param` the play options, both already completed.
    LuSoundGroup(std::string name, DynValue value, DynValue param);

    const LuSoundGroupInfo& info() const { return info_; }
    const DynValue& value() const { return value_; }
    const DynValue& param() const { return param_; }

    std::shared_ptr<LuSound> getSound(std::string_view name) const { return list_.get(name); }
    // Null takes the sound out.
    void setSound(const std::string& name, std::shared_ptr<LuSound> sound);
    std::vector<std::string> listByName() const { return list_.names(); }
    // The sounds, in a copy that stays valid while sounds come and go.
    std::vector<std::shared_ptr<LuSound>> sounds() const;

    double volume() const;
    // Clamps, stores in value.volume and applies to every channel of the group.
    void setVolume(double volume);

private:
    LuSoundGroupInfo info_;
    DynValue value_;
    DynValue param_;
    LuNamedEntries<std::shared_ptr<LuSound>> list_;
};
