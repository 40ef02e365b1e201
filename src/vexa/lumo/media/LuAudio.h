#pragma once

#include "vexa/lumo/core/object/DynValue.h"

#include <string_view>

// The audio manager: sound groups with volumes, fades and channels.
class LuAudio {
public:
    // The master volume, 0 to 100.
    static double volume() { return volume_; }
    static void setVolume(double volume);

    // The calls for the load of all sound files: progress (percent) and completion.
    static void addEventLoadProgress(const DynValue& call);
    static void addEventLoadComplete(const DynValue& call);
    // Registers a sound group, and a sound of a group whose file then loads.
    static void addGroup(std::string_view name, const DynValue& value = {},
                         const DynValue& param = {});
    static void add(std::string_view name, std::string_view group, std::string_view path,
                    const DynValue& value = {}, const DynValue& param = {});
    static void play(std::string_view name, std::string_view group, const DynValue& value = {},
                     const DynValue& param = {});

    // Stops every sound of the group.
    static void stopGroup(std::string_view group, const DynValue& param = {});
    // Registers the per-frame fade handler on the global "enterFrame" event.
    static void defineGlobalLoop();

private:
    static inline double volume_ = 100;
};
