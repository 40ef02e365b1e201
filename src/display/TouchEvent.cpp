#include "display/TouchEvent.h"

#include "display/DisplayObjectContainer.h"

namespace display {

TouchEvent::TouchEvent(std::vector<std::shared_ptr<Touch>> touches,
                       std::shared_ptr<DisplayObject> target)
    : touches_(std::move(touches)), target_(target), currentTarget_(target) {}

DynValue TouchEvent::getProperty(std::string_view name) const {
    if (name == "type") {
        return TYPE;
    }
    if (name == "target" || name == "currentTarget") {
        const std::shared_ptr<DisplayObject> object =
            name == "target" ? target_.lock() : currentTarget_.lock();
        return object ? DynValue(object) : DynValue::null();
    }
    if (name == "touches") {
        dyn::List list(touches_.begin(), touches_.end());
        return DynValue::list(std::move(list));
    }
    return FrameworkObject::getProperty(name);
}

bool TouchEvent::hasProperty(std::string_view name) const {
    return name == "type" || name == "target" || name == "currentTarget" || name == "touches" ||
           FrameworkObject::hasProperty(name);
}

std::vector<std::shared_ptr<Touch>> TouchEvent::getTouches(const DisplayObject& object,
                                                           std::optional<TouchPhase> phase) const {
    std::vector<std::shared_ptr<Touch>> found;
    for (const std::shared_ptr<Touch>& touch : touches_) {
        if (touch->isTouching(object) && (!phase || touch->phase() == *phase)) {
            found.push_back(touch);
        }
    }
    return found;
}

std::shared_ptr<Touch> TouchEvent::getTouch(const DisplayObject& object,
                                            std::optional<TouchPhase> phase) const {
    std::vector<std::shared_ptr<Touch>> found = getTouches(object, phase);
    return found.empty() ? nullptr : found.front();
}

bool TouchEvent::interactsWith(const DisplayObject& object) const {
    return getTouch(object) != nullptr;
}

void TouchEvent::bubble() {
    // The chain is fixed first: listeners may take objects out of the tree.
    std::vector<std::shared_ptr<DisplayObject>> chain;
    const std::shared_ptr<DisplayObject> start = target();
    for (DisplayObject* node = start.get(); node; node = node->parent()) {
        chain.push_back(std::static_pointer_cast<DisplayObject>(node->shared_from_this()));
    }
    const DynValue self(shared_from_this());
    for (const std::shared_ptr<DisplayObject>& node : chain) {
        currentTarget_ = node;
        node->dispatch(TYPE, self);
        if (stopped_) {
            break;
        }
    }
}

} // namespace display
