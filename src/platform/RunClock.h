#pragma once

#include "platform/Clock.h"

#include <chrono>

namespace platform {

// The time of a run: the steady clock since the start, or virtual time that moves only by the
// frames run, so that a headless run repeats exactly.
class RunClock : public Clock {
public:
    explicit RunClock(bool virtualTime) : virtual_(virtualTime) {}

    double now() const override;
    // Virtual time moves on by `ms`; real time ignores it.
    void advance(double ms);

private:
    bool virtual_;
    double virtualNow_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace platform
