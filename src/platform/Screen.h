#pragma once

#include <functional>

namespace platform {

// The picture the runtime presents after each frame.
class Screen {
public:
    // Draws the whole picture and answers true, or answers false when the picture on screen is
    // still right: the runtime then leaves it as it is (no clear, no present). `force` asks for a
    // new picture whatever changed (a window's buffer is undefined after a present).
    using DrawCall = std::function<bool(bool force)>;

    virtual ~Screen() = default;

    // The display's drawing, called once after each frame event's delivery. Without a call,
    // the screen is cleared to black.
    virtual void setDrawCall(DrawCall draw) = 0;
};

} // namespace platform
