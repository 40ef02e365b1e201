#pragma once

#include "vexa/lumo/core/object/DynValue.h"

#include <string_view>

// The audio manager: sound groups with volumes, fades and channels.
class LuAudio {
public:
    // The master volume, 0 to 100.
    static double volume() { return volume_; }
    static void setVolume(double volume);

    // Stops every sound of the group.
    static void stopGroup(std::string_view group, const DynValue& param = {});
    // Registers the per-frame fade handler on the global "enterFrame" event.
    static void defineGlobalLoop();

private:
    static inline double volume_ = 100;
};
