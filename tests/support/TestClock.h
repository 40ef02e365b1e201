#pragma once

#include "platform/Clock.h"

// Virtual time that moves only when the test runtime steps a frame.
class TestClock : public platform::Clock {
public:
    double now() const override { return nowMs_; }
    void advance(double ms) { nowMs_ += ms; }

private:
    double nowMs_ = 0;
};
