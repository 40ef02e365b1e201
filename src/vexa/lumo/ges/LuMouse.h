#pragma once

#include "display/Point.h"

// The pointer's state for the whole application, fed by the event hub's global pointer events:
// where it is and was one report earlier (in stage pixels and, divided by the scene factor, in
// scene units), where it was last pressed and released, and whether the present press still
// counts as a click. Each position is read as a new point.
class LuMouse {
public:
    // Handlers "down", "up" and "move" of the group "LuMouse" on "mouseDown", "mouseUp" and
    // "mouseMove", each receiving the event.
    static void defineGlobalEvent();
    static void removeGlobalEvent();

    static double x();
    static double y();
    static display::Point position();
    static display::Point positionBySize();
    static display::Point positionMemo();
    static display::Point positionMemoBySize();
    static display::Point positionDown();
    static display::Point positionUp();

    static bool isDown();
    static bool isMoving();
    // True from a press until the pointer has gone farther than distanceClick from it.
    static bool isClick();

    // The click threshold, in stage pixels (25).
    static double distanceClick();
    static void setDistanceClick(double distance);
    // The scene factor (1).
    static double sizeScene();
    static void setSizeScene(double size);
    // Whether a target whose stage position cannot be walked is reported (on at start).
    static void setHasToCheckParent(bool check);

    // All state as at start, the handlers left where they are (the hub has its own reset).
    static void reset();
};
