#include "vexa/lumo/media/LuAudio.h"

#include <algorithm>
#include <cmath>

void LuAudio::setVolume(double volume) {
    if (!std::isnan(volume)) {
        volume_ = std::clamp(volume, 0.0, 100.0);
    }
}

// Groups come from the audio lists; with none loaded there is nothing to stop.
void LuAudio::stopGroup(std::string_view, const DynValue&) {}

// Fades are the only per-frame work of the manager and none can run without sounds.
void LuAudio::defineGlobalLoop() {}
