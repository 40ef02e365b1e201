#pragma once

#include "base/object/DynValue.h"

// Touch dispatch on display elements: the touch reports an element hears become calls of the
// handlers `begin`, `move`, `end` (the touch ended over the element: the report that follows
// the release still finds the pointer there) and `endOut` (no report reached the element
// within a frame after the release). The per-element state lives in the element's `param`
// under `multipleTouchEvent`.
class Lu2StrEvent {
public:
    // On a device that is not mobile, a touch released away from its element always gets its
    // `endOut` check.
    static void define(bool isMobile);
    static bool isMobile() { return isMobile_; }

    // Makes `target` answer its touch reports with the handlers of the bag `call` (each a call
    // value receiving the report and the touch concerned). The element needs a `param` bag.
    static void addTouchEvents(const DynValue& target, const DynValue& call = {});
    // Removes the listener of the last addTouchEvents on `target`; the state stays, and an
    // `endOut` check already scheduled still runs.
    static void removeTouchEvents(const DynValue& target);

    // Back to a desktop pointer (a registered static reset).
    static void reset();

private:
    static inline bool isMobile_ = false;
};
