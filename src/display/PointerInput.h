#pragma once

#include "display/Point.h"

namespace display {

enum class PointerAction { Press, Move, Release };

// One input of the stage's pointer (the mouse, or the finger that acts as it), at a position in
// stage pixels.
struct PointerInput {
    PointerAction action;
    Point position;
};

} // namespace display
