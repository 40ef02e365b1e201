/*
 * Carries one set of touches up the display tree and lets listeners filter it by object and phase.
 * bubble() walks from the target through its parents, setting the current target before each
 * dispatch and checking the stop flag after it. The queries all rest on getTouches(), and the
 * property table gives the event's state by name.
 */
#include "display/TouchEvent.h"

#include "display/DisplayObjectContainer.h"

namespace display {

TouchEvent::TouchEvent(std::vector<std::shared_ptr<Touch>> touches,
                       std::shared_ptr<DisplayObject> target)
    : touches_(std::move(touches)), target_(target), currentTarget_(target) {}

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

// A touch in any phase counts, hovering and ended ones included.
bool TouchEvent::interactsWith(const DisplayObject& object) const {
    return getTouch(object) != nullptr;
}

// The event must already be owned by a shared_ptr, since shared_from_this() throws otherwise. A
// target that is gone gives an empty chain, and nothing is sent.
void TouchEvent::bubble() {
    // The chain is fixed first: listeners may take objects out of the tree.
    std::vector<std::shared_ptr<DisplayObject>> chain;
    // Strong references keep the nodes alive until the walk ends. With C in B in A, a listener on
    // C that takes B out of A still leaves B and A to hear the report.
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

const MemberTable& TouchEvent::members() const {
    // Captures nothing, so the copies kept in the static table stay valid after this call returns.
    auto objectOf = [](const std::weak_ptr<DisplayObject>& held) {
        const std::shared_ptr<DisplayObject> object = held.lock();
        return object ? DynValue(object) : DynValue::null();
    };
    static const PropertyTable<TouchEvent> table =
        PropertyTable<TouchEvent>()
            .readOnly("type", [](const TouchEvent&) { return DynValue(TYPE); })
            .readOnly("target",
                      [objectOf](const TouchEvent& event) { return objectOf(event.target_); })
            .readOnly(
                "currentTarget",
                [objectOf](const TouchEvent& event) { return objectOf(event.currentTarget_); })
            .readOnly("touches", [](const TouchEvent& event) {
                return DynValue::list(dyn::List(event.touches_.begin(), event.touches_.end()));
            });
    return table;
}

} // namespace display
