/*
 * Turns the runtime's frames and input into events, which each delivery builds and passes to
 * dispatch(). Pointer input with a typed action goes to the pointer listeners first, then out as
 * an event. Its position is remembered, because wheel input comes without one. A key goes either
 * to the capture or to the event listeners, never to both.
 */
#include "platform/Stage.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {
DynValue makeEvent(std::string_view type) {
    auto event = std::make_shared<PlainObject>("Event");
    event->setProperty("type", DynValue(type));
    return DynValue(event);
}

std::optional<display::PointerAction> pointerAction(std::string_view type) {
    if (type == "mouseDown") {
        return display::PointerAction::Press;
    }
    if (type == "mouseMove") {
        return display::PointerAction::Move;
    }
    if (type == "mouseUp") {
        return display::PointerAction::Release;
    }
    // Any other type has no typed form: the pointer listeners are passed over, but
    // deliverPointer() still dispatches the event.
    return std::nullopt;
}
} // namespace

Stage::Stage(int width, int height, double frameRate)
    : width_(width), height_(height), frameRate_(std::max(1.0, frameRate)),
      frameEvent_(makeEvent("enterFrame")) {}

void Stage::resize(int width, int height) {
    width_ = width;
    height_ = height;
}

void Stage::setFrameRate(double frameRate) {
    // Infinity and NaN leave the rate as it was; clamp() alone would let NaN through. Of finite
    // values, 0 becomes 1 and 5000 becomes 1000.
    if (std::isfinite(frameRate)) {
        frameRate_ = std::clamp(frameRate, 1.0, 1000.0);
    }
}

void Stage::deliverFrame() {
    // The one event made in the constructor serves every frame, which spares an allocation each
    // time.
    dispatch("enterFrame", frameEvent_);
}

Stage::ListenerId Stage::addPointerListener(PointerListener listener) {
    // Ids count up and are not given out again, so the id of a removed listener cannot find a
    // later one while deliverPointer() walks its list.
    const ListenerId id = nextPointerListenerId_++;
    pointerListeners_.emplace_back(id, std::move(listener));
    return id;
}

void Stage::removePointerListener(ListenerId id) {
    std::erase_if(pointerListeners_, [id](const auto& entry) { return entry.first == id; });
}

DynValue Stage::positionedEvent(std::string_view type, double x, double y) {
    DynValue event = makeEvent(type);
    event.objectRef()->setProperty("stageX", x);
    event.objectRef()->setProperty("stageY", y);
    // The stage is the target of every pointer and touch event, so the local position is the
    // stage's.
    if (const auto self = weak_from_this().lock()) {
        // The target stays unset while no shared_ptr owns the stage, since lock() then gives null.
        event.objectRef()->setProperty("target", DynValue(self));
    }
    event.objectRef()->setProperty("localX", x);
    event.objectRef()->setProperty("localY", y);
    return event;
}

void Stage::deliverPointer(std::string_view type, double x, double y) {
    // Set before anyone is called, so that a listener asking the stage for mouseX() gets the
    // position of this very input.
    mouseX_ = x;
    mouseY_ = y;
    if (const std::optional<display::PointerAction> action = pointerAction(type)) {
        const display::PointerInput input{*action, {x, y}};
        // Walks the listeners of the delivery's start by id: a listener may add or remove some.
        std::vector<ListenerId> ids;
        for (const auto& [id, listener] : pointerListeners_) {
            ids.push_back(id);
        }
        for (const ListenerId id : ids) {
            // Looked up afresh each time, as a listener may have changed the vector and moved its
            // entries. With listeners 1, 2 and 3, if 1 removes 2 and adds 4, then 2 is not found,
            // 3 is called, and 4 waits for the next input.
            auto found = std::find_if(pointerListeners_.begin(), pointerListeners_.end(),
                                      [id](const auto& entry) { return entry.first == id; });
            if (found != pointerListeners_.end()) {
                // A copy: the listener may remove itself.
                const PointerListener listener = found->second;
                listener(input);
            }
        }
    }
    dispatch(type, positionedEvent(type, x, y));
}

void Stage::deliverTouch(TouchPhase phase, int id, double x, double y) {
    const std::string_view type = touchEventType(phase);
    // Touches leave mouseX_ and mouseY_ alone, so a wheel event after a touch still carries the
    // pointer's last position.
    DynValue event = positionedEvent(type, x, y);
    event.objectRef()->setProperty("touchPointID", id);
    dispatch(type, event);
}

void Stage::deliverKey(std::string_view key) {
    if (keyCapture_) {
        const KeyCapture capture = keyCapture_; // a copy: the capture may end itself
        capture(key);
        // The key is used up even if the capture ended itself over it: the listeners hear keys
        // again from the next one on.
        return;
    }
    DynValue event = makeEvent("keyDown");
    event.objectRef()->setProperty("key", DynValue(key));
    dispatch("keyDown", event);
}

void Stage::deliverWheel(double notches) {
    // The position is the last one deliverPointer() got, or (0, 0) before the first.
    DynValue event = positionedEvent("mouseWheel", mouseX_, mouseY_);
    event.objectRef()->setProperty("delta", notches);
    dispatch("mouseWheel", event);
}

void Stage::deliverActivation(bool active) {
    const std::string_view type = active ? "activate" : "deactivate";
    dispatch(type, makeEvent(type));
}

const MemberTable& Stage::members() const {
    // Built on the first call and shared by all stages, which is why the accessors take the stage
    // as an argument and capture none.
    static const PropertyTable<Stage> table =
        PropertyTable<Stage>()
            .member<&Stage::stageWidth>("stageWidth")
            .member<&Stage::stageHeight>("stageHeight")
            .member<&Stage::stageWidth>("fullScreenWidth")
            .member<&Stage::stageHeight>("fullScreenHeight")
            .member<&Stage::frameRate, &Stage::setFrameRate>("frameRate")
            .member<&Stage::mouseX>("mouseX")
            .member<&Stage::mouseY>("mouseY")
            .property(
                "align", [](const Stage& stage) { return stage.align_; },
                [](Stage& stage, const DynValue& value) { stage.align_ = value.text(); })
            .property(
                "scaleMode", [](const Stage& stage) { return stage.scaleMode_; },
                [](Stage& stage, const DynValue& value) { stage.scaleMode_ = value.text(); });
    return table;
}

} // namespace platform
