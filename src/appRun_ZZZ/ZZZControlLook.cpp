#include "appRun_ZZZ/ZZZControlLook.h"

#include "base/object/FunctionValue.h"
#include "display/DisplayObject.h"
#include "display/TouchEvent.h"
#include "display/TouchProcessor.h"
#include "vexa/lumo/core/LuEvent.h"

#include <array>
#include <optional>

namespace ZZZControlLook {
namespace {

constexpr std::string_view LOOK_KEY = "look";
constexpr std::array<std::string_view, 3> NAMES = {"rest", "over", "down"};

// What the report says of `control`, or nothing when it does not concern it.
std::optional<Look> reported(const display::TouchEvent& event,
                             const display::DisplayObject& control, Look current) {
    using display::TouchPhase;
    if (event.getTouch(control, TouchPhase::Began)) {
        return DOWN;
    }
    if (event.getTouch(control, TouchPhase::Ended)) {
        return REST; // a mouse's hover report at the release point follows
    }
    if (current == DOWN) {
        return std::nullopt; // held until it ends, wherever it goes
    }
    for (const std::shared_ptr<display::Touch>& touch : event.touches()) {
        if (touch->phase() == TouchPhase::Hover &&
            touch->id() == display::TouchProcessor::MOUSE_ID) {
            // The mouse over the control, or just gone from it.
            return touch->isTouching(control) ? OVER : REST;
        }
    }
    return std::nullopt;
}

} // namespace

void watch(const std::shared_ptr<display::DisplayObject>& control,
           std::function<void(Look)> apply) {
    // Held weakly: the listener lives on the control itself.
    const std::weak_ptr<display::DisplayObject> weakControl = control;
    const DynValue listener(makeFunction([weakControl, apply = std::move(apply)](DynValue value) {
        const std::shared_ptr<display::DisplayObject> held = weakControl.lock();
        const auto event = value.as<display::TouchEvent>();
        if (!held || !event) {
            return;
        }
        const std::optional<Look> look = reported(*event, *held, of(*held));
        if (look && held->param()) {
            held->param()->set(std::string(LOOK_KEY), std::string(NAMES[*look]));
            apply(*look);
        }
    }));
    LuEvent::addEvent(DynValue(control), listener, display::TouchEvent::TYPE);
}

Look of(const display::DisplayObject& control) {
    const DynValue look =
        control.param() ? control.param()->get(std::string(LOOK_KEY)) : DynValue();
    for (std::size_t at = 0; at < NAMES.size(); ++at) {
        if (look.isText() && look.text() == NAMES[at]) {
            return static_cast<Look>(at);
        }
    }
    return REST;
}

std::string_view nameOf(Look look) {
    return NAMES[look];
}

} // namespace ZZZControlLook
