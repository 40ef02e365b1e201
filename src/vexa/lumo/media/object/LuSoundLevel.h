#pragma once

#include "base/object/DynValue.h"

// The numbers of the audio options, read safely: volumes are percentages from 0 to 100 (a value
// that is no number at all counts as the default 100, infinities clamp); fade counts are frames,
// and anything but a positive number, infinity included, means no fade.
namespace LuSoundLevel {

inline constexpr double FULL = 100;

double volume(double value);
// The `volume` of a bag.
double volumeOf(const DynValue& bag);
// The frames of the fade option `key` ("fadeIn", "fadeOut") of an option bag, 0 for none.
double fadeFrames(const DynValue& options, std::string_view key);

} // namespace LuSoundLevel
