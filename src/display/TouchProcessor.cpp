/*
 * Keeps one state per touch id and turns presses, moves and releases into reports that bubble up
 * from the objects concerned. An input first settles the states: other pressed touches become
 * stationary, and the changed one gets its new phase and points. report() then copies the states
 * into fresh Touch objects, drops what has ended, and only after that lets listeners run. A press
 * replaces the hover of its id, and a release leads back into one.
 */
#include "display/TouchProcessor.h"

#include "display/Touch.h"
#include "display/TouchEvent.h"

#include <algorithm>

namespace display {

TouchProcessor::TouchProcessor(std::shared_ptr<DisplayObject> top) : top_(std::move(top)) {}

TouchProcessor::~TouchProcessor() {
    if (pointerListener_) {
        host_->removePointerListener(*pointerListener_);
    }
}

void TouchProcessor::listenTo(DisplayHost& host) {
    // The old listener is removed through the host it was added to, so host_ may change only
    // afterwards.
    if (pointerListener_) {
        host_->removePointerListener(*pointerListener_);
    }
    host_ = &host;
    pointerListener_ =
        host.addPointerListener([this](const PointerInput& input) { pointer(input); });
}

void TouchProcessor::pointer(const PointerInput& input) {
    switch (input.action) {
    case PointerAction::Press:
        press(MOUSE_ID, input.position);
        break;
    case PointerAction::Move:
        move(MOUSE_ID, input.position);
        break;
    case PointerAction::Release:
        release(MOUSE_ID, input.position);
        break;
    }
}

// The point is converted to the top's own coordinates for the hit test; null means that nothing
// was hit.
std::shared_ptr<DisplayObject> TouchProcessor::objectAt(Point global) const {
    DisplayObject* hit = top_->hitTest(top_->globalToLocal(global));
    return hit ? std::static_pointer_cast<DisplayObject>(hit->shared_from_this()) : nullptr;
}

TouchProcessor::TouchState* TouchProcessor::find(int id) {
    auto found = std::find_if(touches_.begin(), touches_.end(),
                              [id](const TouchState& touch) { return touch.id == id; });
    return found == touches_.end() ? nullptr : &*found;
}

void TouchProcessor::markOthersStationary(int changedId) {
    for (TouchState& touch : touches_) {
        // A hover keeps its phase, because move() and release() take any other phase to mean that
        // a press is in progress.
        if (touch.id != changedId && touch.phase != TouchPhase::Hover) {
            touch.phase = TouchPhase::Stationary;
        }
    }
}

void TouchProcessor::press(int id, Point global) {
    markOthersStationary(id);
    std::erase_if(touches_, [id](const TouchState& touch) { return touch.id == id; });
    std::shared_ptr<DisplayObject> target = objectAt(global);
    touches_.push_back({id, TouchPhase::Began, global, global, target});
    report({target});
}

void TouchProcessor::move(int id, Point global) {
    TouchState* touch = find(id);
    if (!touch || touch->phase == TouchPhase::Hover) {
        // Without a state for the id, the previous point equals the current one, so the report
        // shows no movement.
        hover(id, global, touch ? touch->global : global);
        return;
    }
    markOthersStationary(id);
    touch->previousGlobal = touch->global;
    touch->global = global;
    touch->phase = TouchPhase::Moved;
    report({touch->target});
}

void TouchProcessor::release(int id, Point global) {
    TouchState* touch = find(id);
    if (!touch || touch->phase == TouchPhase::Hover) {
        return; // a release without a press: nothing began, nothing ends
    }
    markOthersStationary(id);
    touch->previousGlobal = touch->global;
    touch->global = global;
    touch->phase = TouchPhase::Ended;
    // Copied now because report() erases the ended state, after which `touch` must not be used.
    const Point previous = touch->previousGlobal;
    report({touch->target});
    hover(id, global, previous);
}

void TouchProcessor::hover(int id, Point global, Point previous) {
    std::shared_ptr<DisplayObject> left;
    // After a release no state is left for the id, so `left` stays null and only the object under
    // the point hears the hover.
    if (TouchState* touch = find(id)) {
        left = touch->target;
        std::erase_if(touches_, [id](const TouchState& state) { return state.id == id; });
    }
    markOthersStationary(id);
    std::shared_ptr<DisplayObject> under = objectAt(global);
    touches_.push_back({id, TouchPhase::Hover, global, previous, under});
    report({under, left});
}

void TouchProcessor::report(const std::vector<std::shared_ptr<DisplayObject>>& targets) {
    std::vector<std::shared_ptr<Touch>> touches;
    for (const TouchState& state : touches_) {
        touches.push_back(std::make_shared<Touch>(state.id, state.phase, state.global,
                                                  state.previousGlobal, state.target));
    }
    // Dropped before any listener runs, though the copies made above still show them. A mouse
    // hover over nothing goes too, so the next move finds no state.
    std::erase_if(touches_, [](const TouchState& touch) {
        return touch.phase == TouchPhase::Ended ||
               (touch.phase == TouchPhase::Hover && (touch.id != MOUSE_ID || !touch.target));
    });
    // A hover that stays on one object passes it as both `under` and `left`; this list makes it
    // hear the report once.
    std::vector<const DisplayObject*> reached;
    for (const std::shared_ptr<DisplayObject>& target : targets) {
        if (!target || std::find(reached.begin(), reached.end(), target.get()) != reached.end()) {
            continue;
        }
        reached.push_back(target.get());
        std::make_shared<TouchEvent>(touches, target)->bubble();
    }
}

} // namespace display
