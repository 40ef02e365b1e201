#include "vexa/lumo/core/LuElement.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuNumber.h"
#include "vexa/lumo/core/LuString.h"
#include "base/object/FrameworkObject.h"

#include <algorithm>
#include <cmath>

namespace {

// Calls the clip's frame operation `operation` with `frame`; a target without it is reported.
void goToFrame(const DynValue& target, std::string_view function, const std::string& operation,
               double frame) {
    const dyn::FunctionRef call =
        target.isObject() ? target.objectRef()->operation(operation) : nullptr;
    if (!call) {
        LuMisc::tError("LuElement", function,
                       "L'élément de type " + LuMisc::typeOf(target) + " n'a pas d'opération " +
                           operation + ".");
        return;
    }
    LuFunction::directCall(DynValue(call), {frame});
}

} // namespace

void LuElement::setRandomFrame(const DynValue& target, std::string_view action, double min,
                               double max) {
    if (max == -1) {
        // Frames count from 1: the draw spans 1 to just below the count + 1, so that every frame,
        // the last included, is equally likely (0 to the count showed frame 1 twice as often,
        // as frame 0 ends on it, and never the last).
        min = std::max(min, 1.0);
        max = std::trunc(target.get("totalFrames").toNumber()) + 1;
    }
    goToFrame(target, "setRandomFrame", "gotoAnd" + LuString::setNameCase(action),
              std::trunc(LuNumber::getRandom(min, max)));
}

void LuElement::setFrameByScroll(const DynValue& target, double value) {
    const double total = std::trunc(target.get("totalFrames").toNumber());
    // A clip without frames has nowhere to go.
    if (!(total >= 1)) {
        return;
    }
    const double current = target.get("currentFrame").toNumber();
    // Frames count from 1, so the sum is made from 0 and 1 is added back. In a clip of 10, frame 9
    // moved by 3 gives 11, modulo 10 is 1, so frame 2. Frame 1 moved by -2 gives -2, raised to 8,
    // so frame 9.
    const double moved = std::fmod(current - 1 + std::trunc(value), total);
    goToFrame(target, "setFrameByScroll", "gotoAndStop", (moved < 0 ? moved + total : moved) + 1);
}

// Without a list of labels the result is an empty list, and a mode other than "frame" gives names.
DynValue LuElement::changeLabelsToArray(const DynValue& clip, std::string_view mode) {
    dyn::List result;
    const DynValue labels = clip.get("currentLabels");
    if (labels.isList()) {
        for (const DynValue& label : labels.asList()) {
            result.push_back(label.get(mode == "frame" ? "frame" : "name"));
        }
    }
    return DynValue::list(std::move(result));
}
