#pragma once

#include "vexa/lumo/core/object/DynValue.h"

#include <string_view>

// Operations on display elements, seen through their properties by name.
class LuElement {
public:
    // Moves the numeric properties named in `states` from where they stand to the values given,
    // one stored value per frame (LuNumber::getTransition over `steps` with the easing `speed`),
    // then runs `call`. The transition runs as the "enterFrame" handler "Transition_" + name in
    // the group of the option `event`; starting one under a running one's name stops that one.
    // Options, filled in place: `event` ("global"), `BlendMode` (true), `currentFrame` (0),
    // `callFrame`, `hide`, `remove`, `next`, `loop`. Without `states`, the element's bag
    // `transitionStates` may give them under `name`.
    static void applyTransition(std::string_view name, const DynValue& target, DynValue states = {},
                                DynValue steps = 10, DynValue speed = 0, DynValue call = {},
                                const DynValue& param = {});
};
