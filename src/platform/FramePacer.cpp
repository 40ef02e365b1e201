/*
 * Computes each deadline as the anchor plus a whole number of periods, in fractions of a tick, and
 * rounds only the result. Rates must be above zero.
 */
#include "platform/FramePacer.h"

#include <cmath>

namespace platform {

FramePacer::FramePacer(std::uint64_t ticksPerSecond, std::uint64_t now)
    : ticksPerSecond_(static_cast<double>(ticksPerSecond)), anchor_(static_cast<double>(now)) {}

double FramePacer::lastFrame() const {
    return rate_ > 0 ? anchor_ + static_cast<double>(framesSinceAnchor_) * period(rate_) : anchor_;
}

std::uint64_t FramePacer::deadline(double frameRate) const {
    // At 1000 ticks per second and 60 frames, an anchor of 0 gives 17, 33 and 50.
    const double due = frameRate == rate_
                           ? anchor_ + static_cast<double>(framesSinceAnchor_ + 1) * period(rate_)
                           : lastFrame() + period(frameRate);
    return static_cast<std::uint64_t>(std::llround(due));
}

void FramePacer::frameStarted(std::uint64_t now, double frameRate) {
    if (frameRate != rate_) {
        anchor_ = lastFrame();
        rate_ = frameRate;
        framesSinceAnchor_ = 0;
    }
    ++framesSinceAnchor_;
    const double nextDue = anchor_ + static_cast<double>(framesSinceAnchor_ + 1) * period(rate_);
    // With those numbers, a first frame started at 20 leaves the next due at 33; one started at 40
    // is past 33.3, so the anchor moves to 40 and the next is due at 57.
    if (static_cast<double>(now) > nextDue) {
        anchor_ = static_cast<double>(now);
        framesSinceAnchor_ = 0;
    }
}

} // namespace platform
