#pragma once

namespace platform {

// Opening an address in the system's browser, and social sharing through it.
// The interface grows with the capability; every answer arrives on the main thread, as a
// delivery of its own, never inside the call that asked.
class Web {
public:
    virtual ~Web() = default;
};

} // namespace platform
