#pragma once

#include <string_view>

namespace platform {

// The phases of a raw touch point, as the stage's events name them.
enum class TouchPhase { Begin, Move, End };

// The stage's event of a phase.
constexpr std::string_view touchEventType(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Begin:
        return "touchBegin";
    case TouchPhase::Move:
        return "touchMove";
    case TouchPhase::End:
        return "touchEnd";
    }
    return "";
}

// Raw multi-touch points on the stage, each finger with its own id. Off until switched on; then
// every finger reaches the stage's listeners as "touchBegin", "touchMove" and "touchEnd" events
// (Stage::deliverTouch), while the first finger down still acts as the pointer too. A desktop
// without a touch screen has no points at all.
class TouchPoints {
public:
    virtual ~TouchPoints() = default;

    // Switches the raw points on or off. A finger already down when they are switched on is not
    // reported; switching them off forgets the fingers that are down.
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
};

} // namespace platform
