#pragma once

#include "display/DisplayObject.h"
#include "display/Point.h"
#include "display/TouchPhase.h"
#include "base/object/FrameworkObject.h"

#include <memory>

namespace display {

// One finger or the mouse in one touch report. Each report carries its own touches, so a
// touch kept by a listener keeps the phase and place it had in that report. It holds its target
// weakly: a touch kept in the state of the element it targets must not keep that element alive.
class Touch : public FrameworkObject {
public:
    Touch(int id, TouchPhase phase, Point global, Point previousGlobal,
          std::shared_ptr<DisplayObject> target);

    std::string_view kindName() const override { return "Touch"; }

    const MemberTable& members() const override;

    int id() const { return id_; }
    TouchPhase phase() const { return phase_; }
    Point global() const { return global_; }
    Point previousGlobal() const { return previousGlobal_; }
    // The object the touch began on (for a hover, the object under the pointer); may be null.
    std::shared_ptr<DisplayObject> target() const { return target_.lock(); }

    // The position in `space`'s coordinates.
    Point location(const DisplayObject& space) const { return space.globalToLocal(global_); }
    Point previousLocation(const DisplayObject& space) const {
        return space.globalToLocal(previousGlobal_);
    }
    // Whether the target is `object` or lies inside it.
    bool isTouching(const DisplayObject& object) const;

private:
    int id_;
    TouchPhase phase_;
    Point global_;
    Point previousGlobal_;
    std::weak_ptr<DisplayObject> target_;
};

} // namespace display
