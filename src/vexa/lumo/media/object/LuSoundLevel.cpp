/*
 * Reads numbers out of loosely typed values and forces each into a usable range.
 */
#include "vexa/lumo/media/object/LuSoundLevel.h"

#include <algorithm>
#include <cmath>

namespace LuSoundLevel {

double volume(double value) {
    // NaN is tested first because it falls outside what std::clamp defines.
    return std::isnan(value) ? FULL : std::clamp(value, 0.0, FULL);
}

double volumeOf(const DynValue& bag) {
    return volume(bag.get("volume").toNumber());
}

double fadeFrames(const DynValue& options, std::string_view key) {
    const double frames = options.get(key).toNumber();
    return std::isfinite(frames) && frames > 0 ? frames : 0;
}

} // namespace LuSoundLevel
