#pragma once

#include "base/object/DynValue.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LuTouchDouble;
class LuTouchPoint;

// Every finger on the screen, independently of the display elements: one LuTouchPoint per
// finger down, from the runtime's raw touch points on the stage, and, from the moment a second
// finger comes down, the pair of the first two (LuTouchDouble). One call value hears every
// point at each beginning, move and end.
class LuTouch {
public:
    // Switches the runtime's raw touch points on and listens to the stage's "touchBegin",
    // "touchEnd" and "touchMove" under the ids "LuTouch_begin", "LuTouch_up" and "LuTouch_move".
    static void defineGlobalEvent(const DynValue& stage);
    // Switches the raw points off and stops listening.
    static void removeGlobalEvent(const DynValue& stage);

    // The point of that id ("_3") while its finger is down, or null.
    static std::shared_ptr<LuTouchPoint> getTouch(std::string_view id);
    // A made-up report: `state` "begin", "end" or "move"; `value` may hold `touchPointID`
    // ("touchSimulate" when absent, filled in place), `x` and `y` or `stageX` and `stageY`.
    static void simulate(std::string_view state, const DynValue& value = {});

    // The factor applied to every stage coordinate (1).
    static double sizeScene();
    static void setSizeScene(double size);
    // The call that receives each reported point.
    static void setCall(const DynValue& call);
    // The ids of the fingers down, in the order they began.
    static const std::vector<std::string>& listTouch();
    // The present pair, or null.
    static const std::shared_ptr<LuTouchDouble>& doubleTouch();

    // All state as at start; the listeners are the hub's to clear.
    static void reset();
};
