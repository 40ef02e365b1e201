#pragma once

namespace platform {

// Raw multi-touch points on the stage, each finger with its own id.
// The interface grows with the capability; every answer arrives on the main thread, as a
// delivery of its own, never inside the call that asked.
class TouchPoints {
public:
    virtual ~TouchPoints() = default;
};

} // namespace platform
