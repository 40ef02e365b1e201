#pragma once

#include "support/EnvironmentScope.h"

#include <optional>
#include <string>
#include <sys/types.h>

// An X server of its own for a test, without a window manager: a virtual one (Xvfb) with one
// screen of the given size, which SDL talks to for the life of the scope. Where the virtual
// server is not installed, available() is false and the test is skipped.
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool available() const { return server_ > 0; }
    // Why it is not.
    const std::string& failure() const { return failure_; }

private:
    pid_t server_ = -1;
    std::string failure_;
    std::optional<EnvironmentScope> display_;
    std::optional<EnvironmentScope> driver_;
};
