/*
 * Tests a touch against the display tree and offers its values by name as read-only properties,
 * locking the weakly held target anew on each use.
 */
#include "display/Touch.h"

#include <algorithm>

namespace display {

Touch::Touch(int id, TouchPhase phase, Point global, Point previousGlobal,
             std::shared_ptr<DisplayObject> target)
    : id_(id), phase_(phase), global_(global), previousGlobal_(previousGlobal),
      target_(std::move(target)) {}

// The lock keeps the target alive while its ancestry is checked; once the target is gone, the
// answer is false for every object.
bool Touch::isTouching(const DisplayObject& object) const {
    const std::shared_ptr<DisplayObject> target = target_.lock();
    return target && (target.get() == &object || object.isAncestorOf(*target));
}

const MemberTable& Touch::members() const {
    // Built on the first call and shared by all touches, so the getters take the touch as an
    // argument and capture nothing.
    static const PropertyTable<Touch> table =
        PropertyTable<Touch>()
            .readOnly("id", [](const Touch& touch) { return touch.id_; })
            .readOnly("phase", [](const Touch& touch) { return touchPhaseName(touch.phase_); })
            .readOnly("globalX", [](const Touch& touch) { return touch.global_.x; })
            .readOnly("globalY", [](const Touch& touch) { return touch.global_.y; })
            .readOnly("previousGlobalX", [](const Touch& touch) { return touch.previousGlobal_.x; })
            .readOnly("previousGlobalY", [](const Touch& touch) { return touch.previousGlobal_.y; })
            .readOnly("target", [](const Touch& touch) {
                const std::shared_ptr<DisplayObject> target = touch.target_.lock();
                return target ? DynValue(target) : DynValue::null();
            });
    return table;
}

} // namespace display
