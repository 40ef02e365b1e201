#pragma once

#include "display/Touch.h"
#include "base/object/FrameworkObject.h"

#include <memory>
#include <optional>
#include <vector>

namespace display {

// A touch report as listeners of "touch" hear it: every current touch, the object the report
// was sent to, and the object whose listeners hear it now as it bubbles up to the top. Like its
// touches, it holds those objects weakly, so that a report kept by an element does not keep it.
class TouchEvent : public FrameworkObject {
public:
    static constexpr std::string_view TYPE = "touch";

    TouchEvent(std::vector<std::shared_ptr<Touch>> touches, std::shared_ptr<DisplayObject> target);

    std::string_view kindName() const override { return "TouchEvent"; }

    const MemberTable& members() const override;

    const std::vector<std::shared_ptr<Touch>>& touches() const { return touches_; }
    std::shared_ptr<DisplayObject> target() const { return target_.lock(); }
    std::shared_ptr<DisplayObject> currentTarget() const { return currentTarget_.lock(); }

    // The touches on `object` or inside it, in the given phase or in any.
    std::vector<std::shared_ptr<Touch>> getTouches(const DisplayObject& object,
                                                   std::optional<TouchPhase> phase = {}) const;
    // The first of them, or null.
    std::shared_ptr<Touch> getTouch(const DisplayObject& object,
                                    std::optional<TouchPhase> phase = {}) const;
    bool interactsWith(const DisplayObject& object) const;

    // Stops the report from reaching the parents of the current target.
    void stopPropagation() { stopped_ = true; }
    bool isPropagationStopped() const { return stopped_; }

    // Sends the report to the target and then to each of its parents up to the top, as long as
    // no listener stops it.
    void bubble();

private:
    std::vector<std::shared_ptr<Touch>> touches_;
    std::weak_ptr<DisplayObject> target_;
    std::weak_ptr<DisplayObject> currentTarget_;
    bool stopped_ = false;
};

} // namespace display
