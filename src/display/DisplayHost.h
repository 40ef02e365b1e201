#pragma once

#include "display/GpuDisplay.h"
#include "display/PointerInput.h"

#include <cstdint>
#include <functional>
#include <string>

namespace display {

// What the display framework asks of the runtime it runs on: its drawing backend, picture
// files, the main thread, time, the screen's draw call, and the stage's frames and pointer.
// The runtime implements it; the display reaches the runtime through nothing else.
class DisplayHost {
public:
    using ListenerId = std::uint64_t;
    using DrawCall = std::function<bool(bool force)>;

    // The outcome of a file read, on the main thread, never inside the call that asked.
    struct ReadCalls {
        std::function<void(std::string bytes)> complete;
        std::function<void(std::string message)> error;
    };

    virtual ~DisplayHost() = default;

    virtual GpuDisplay& gpu() = 0;
    // Reads the bytes of the file at `path`, under the data root unless absolute.
    virtual void readBytes(const std::string& path, ReadCalls calls) = 0;
    // Runs `task` on the main thread as a delivery of its own, after the current one.
    virtual void post(std::function<void()> task) = 0;
    // Milliseconds since the runtime started.
    virtual double now() const = 0;
    // The call that draws the whole picture after each frame when something changed (or when
    // `force`), answering whether it drew; empty for none.
    virtual void setDrawCall(DrawCall draw) = 0;

    // Listeners of the stage's frames and of its pointer, in stage pixels.
    virtual ListenerId addFrameListener(std::function<void()> listener) = 0;
    virtual void removeFrameListener(ListenerId id) = 0;
    virtual ListenerId addPointerListener(std::function<void(const PointerInput&)> listener) = 0;
    virtual void removePointerListener(ListenerId id) = 0;
};

} // namespace display
