#include "platform/Stage.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
DynValue makeEvent(std::string_view type) {
    auto event = std::make_shared<PlainObject>("Event");
    event->setProperty("type", DynValue(type));
    return DynValue(event);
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
    if (std::isfinite(frameRate)) {
        frameRate_ = std::clamp(frameRate, 1.0, 1000.0);
    }
}

void Stage::deliverFrame() {
    dispatch("enterFrame", frameEvent_);
}

void Stage::deliverPointer(std::string_view type, double x, double y) {
    mouseX_ = x;
    mouseY_ = y;
    DynValue event = makeEvent(type);
    event.objectRef()->setProperty("stageX", x);
    event.objectRef()->setProperty("stageY", y);
    // The stage is the target of every pointer event, so the local position is the stage's.
    if (const auto self = weak_from_this().lock()) {
        event.objectRef()->setProperty("target", DynValue(self));
    }
    event.objectRef()->setProperty("localX", x);
    event.objectRef()->setProperty("localY", y);
    dispatch(type, event);
}

void Stage::deliverKey(std::string_view key) {
    DynValue event = makeEvent("keyDown");
    event.objectRef()->setProperty("key", DynValue(key));
    dispatch("keyDown", event);
}

void Stage::deliverActivation(bool active) {
    const std::string_view type = active ? "activate" : "deactivate";
    dispatch(type, makeEvent(type));
}

const MemberTable& Stage::members() const {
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
