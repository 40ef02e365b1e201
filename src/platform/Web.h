#pragma once

#include <string>

namespace platform {

// Opening an address in the system's browser. Sharing is built on it: every network is a page
// opened with the shared texts in its address.
class Web {
public:
    virtual ~Web() = default;

    // Hands `address` to the system's browser when it is an http or https address
    // (isWebAddress); any other is refused with a report to the debug log. True when the system
    // took it.
    virtual bool openAddress(const std::string& address) = 0;
};

} // namespace platform
