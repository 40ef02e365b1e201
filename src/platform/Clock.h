#pragma once

namespace platform {

// The runtime's time.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since the runtime started (virtual in headless and test runs).
    virtual double now() const = 0;
};

} // namespace platform
