#include "display/Touch.h"

#include <algorithm>

namespace display {

Touch::Touch(int id, TouchPhase phase, Point global, Point previousGlobal,
             std::shared_ptr<DisplayObject> target)
    : id_(id), phase_(phase), global_(global), previousGlobal_(previousGlobal),
      target_(std::move(target)) {}

DynValue Touch::getProperty(std::string_view name) const {
    if (name == "id") {
        return id_;
    }
    if (name == "phase") {
        return touchPhaseName(phase_);
    }
    if (name == "globalX") {
        return global_.x;
    }
    if (name == "globalY") {
        return global_.y;
    }
    if (name == "previousGlobalX") {
        return previousGlobal_.x;
    }
    if (name == "previousGlobalY") {
        return previousGlobal_.y;
    }
    if (name == "target") {
        const std::shared_ptr<DisplayObject> target = target_.lock();
        return target ? DynValue(target) : DynValue::null();
    }
    return FrameworkObject::getProperty(name);
}

bool Touch::hasProperty(std::string_view name) const {
    static constexpr std::string_view OWN[] = {
        "id", "phase", "globalX", "globalY", "previousGlobalX", "previousGlobalY", "target"};
    return std::find(std::begin(OWN), std::end(OWN), name) != std::end(OWN) ||
           FrameworkObject::hasProperty(name);
}

bool Touch::isTouching(const DisplayObject& object) const {
    const std::shared_ptr<DisplayObject> target = target_.lock();
    return target && (target.get() == &object || object.isAncestorOf(*target));
}

} // namespace display
