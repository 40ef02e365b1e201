#pragma once

namespace display {

// What an animation clock moves on with the passing time.
class Animatable {
public:
    virtual ~Animatable() = default;
    virtual void advanceTime(double seconds) = 0;
};

} // namespace display
