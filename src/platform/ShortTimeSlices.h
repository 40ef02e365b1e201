#pragma once

#include <chrono>

namespace platform {

// Asks the system to run the calling thread in slices of `slice`. A thread that runs briefly
// after each wake-up, as a frame loop does, then goes ahead of the busy threads it wakes among
// instead of waiting up to a few milliseconds for one of them to end a longer slice: its frames
// keep their time on a loaded machine. Linux honours it for ordinary threads from 6.12 on;
// elsewhere nothing changes. False when the system refused it.
bool requestShortTimeSlices(std::chrono::nanoseconds slice);

} // namespace platform
