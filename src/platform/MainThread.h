#pragma once

#include <functional>

namespace platform {

// The thread every delivery runs on.
class MainThread {
public:
    virtual ~MainThread() = default;

    // Runs `task` on the main thread as a delivery of its own, after the current one.
    virtual void post(std::function<void()> task) = 0;
};

} // namespace platform
