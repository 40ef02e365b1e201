#pragma once

namespace platform {

// Native alerts with one or two buttons, and the three-choice rating prompt.
// The interface grows with the capability; every answer arrives on the main thread, as a
// delivery of its own, never inside the call that asked.
class Dialogs {
public:
    virtual ~Dialogs() = default;
};

} // namespace platform
