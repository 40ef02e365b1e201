#pragma once

#include <cstdint>

namespace platform {

// When the next frame is due, on a counter of `ticksPerSecond`. Deadlines are counted from an
// anchor (the start, or the last change of rate) rather than from the previous frame, so
// rounding never accumulates; the rate may change at any time and then counts from the last
// frame. A loop that falls more than one period behind starts again from the present instead
// of running a burst of late frames.
class FramePacer {
public:
    FramePacer(std::uint64_t ticksPerSecond, std::uint64_t now);

    // The tick at which the next frame is due at `frameRate` frames per second.
    std::uint64_t deadline(double frameRate) const;
    // Records that the frame due at `deadline(frameRate)` started at `now`.
    void frameStarted(std::uint64_t now, double frameRate);

private:
    double period(double frameRate) const { return ticksPerSecond_ / frameRate; }
    double lastFrame() const;

    double ticksPerSecond_;
    double anchor_;
    double rate_ = 0; // none before the first frame
    std::uint64_t framesSinceAnchor_ = 0;
};

} // namespace platform
