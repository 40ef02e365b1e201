#pragma once

#include "platform/RunDelivery.h"
#include "platform/Stage.h"
#include "platform/WindowFit.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

union SDL_Event;
struct SDL_TouchFingerEvent;

namespace platform {

class SdlTouchPoints;
class SdlWindow;

// The stage's input, from the window system's events or from a run script: the pointer (the
// left mouse button, or the first finger down), raw touch points, keys and the application's
// activation. Each reaches the stage as a delivery of its own.
class SdlInput {
public:
    struct Parts {
        Stage& stage;
        RunDelivery deliver;
        SdlTouchPoints& touchPoints;
        // Null when headless.
        SdlWindow* window;
        // A point given as fractions of the output, in stage pixels.
        std::function<WindowFit::Point(double fractionX, double fractionY)> stagePoint;
    };

    explicit SdlInput(Parts parts) : parts_(std::move(parts)) {}

    // An event of the window system; those that are no input are left alone.
    void handle(const SDL_Event& event);

    void pointer(std::string_view type, double x, double y);
    // A finger at `point` of the stage: a raw touch point and, for the first finger down, the
    // pointer.
    void finger(const SDL_TouchFingerEvent& touch, WindowFit::Point point);
    void key(const std::string& name);
    void wheel(double notches);
    // Delivers "activate" or "deactivate" when the state changes.
    void setActive(bool active);

private:
    void handleWindowEvent(std::uint8_t event);
    // A mouse event of `type` at (x, y) in window units.
    void mouse(std::string_view type, int x, int y);

    Parts parts_;
    bool active_ = true;
    std::optional<std::int64_t> finger_; // the finger that acts as the pointer
};

} // namespace platform
