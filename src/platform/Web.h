#pragma once

#include <string>

namespace platform {

// Opening an address in the system's browser, and social sharing through it.
// The interface grows with the capability; every answer arrives on the main thread, as a
// delivery of its own, never inside the call that asked.
class Web {
public:
    virtual ~Web() = default;

    // Hands `address` to the system's browser when it is an http or https address
    // (isWebAddress); any other is refused with a report to the debug log. True when the system
    // took it.
    virtual bool openAddress(const std::string& address) = 0;
};

} // namespace platform
