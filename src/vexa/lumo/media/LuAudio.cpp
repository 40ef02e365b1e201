#include "vexa/lumo/media/LuAudio.h"

#include "platform/Runtime.h"
#include "vexa/lumo/core/LuFunction.h"

#include <algorithm>
#include <cmath>

void LuAudio::setVolume(double volume) {
    if (!std::isnan(volume)) {
        volume_ = std::clamp(volume, 0.0, 100.0);
    }
}

// Registration, loading and playing come with the sound groups and channels themselves.
void LuAudio::addEventLoadProgress(const DynValue&) {}
// Until sound files load, there is nothing to wait for: the load is complete at once, told in
// a delivery of its own as a real load would be.
void LuAudio::addEventLoadComplete(const DynValue& call) {
    platform::runtime().post([call] { LuFunction::directCall(call); });
}
void LuAudio::addGroup(std::string_view, const DynValue&, const DynValue&) {}
void LuAudio::add(std::string_view, std::string_view, std::string_view, const DynValue&,
                  const DynValue&) {}
// Until sounds play, a played sound ends at once: its end call is made now, so that callers
// waiting for it (a layer's jingle) go on.
void LuAudio::play(std::string_view, std::string_view, const DynValue&, const DynValue& param) {
    LuFunction::directCall(param.get("callEnd"));
}

// Groups come from the audio lists; with none loaded there is nothing to stop.
void LuAudio::stopGroup(std::string_view, const DynValue&) {}

// Fades are the only per-frame work of the manager and none can run without sounds.
void LuAudio::defineGlobalLoop() {}
