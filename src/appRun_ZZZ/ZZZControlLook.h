#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace display {
class DisplayObject;
} // namespace display

// How a control of the screen answers the pointer: at rest, lit under a mouse, pressed while a
// touch holds it. A finger lights nothing: only the mouse hovers.
namespace ZZZControlLook {

enum Look { REST, OVER, DOWN };

// Listens to the touch reports of `control` and calls `apply` with its look at each report that
// concerns it: each time the mouse moves over it, too, with OVER. The look is kept in the
// control's `param` bag, under "look".
void watch(const std::shared_ptr<display::DisplayObject>& control, std::function<void(Look)> apply);

// The look of a control as watched (REST when never reported).
Look of(const display::DisplayObject& control);

std::string_view nameOf(Look look);

} // namespace ZZZControlLook
