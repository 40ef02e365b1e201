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

DynValue Stage::getProperty(std::string_view name) const {
    if (name == "stageWidth" || name == "fullScreenWidth") {
        return width_;
    }
    if (name == "stageHeight" || name == "fullScreenHeight") {
        return height_;
    }
    if (name == "frameRate") {
        return frameRate_;
    }
    if (name == "mouseX") {
        return mouseX_;
    }
    if (name == "mouseY") {
        return mouseY_;
    }
    if (name == "align") {
        return align_;
    }
    if (name == "scaleMode") {
        return scaleMode_;
    }
    return FrameworkObject::getProperty(name);
}

void Stage::setProperty(std::string_view name, const DynValue& value) {
    if (name == "frameRate") {
        setFrameRate(value.toNumber());
    } else if (name == "align") {
        align_ = value.text();
    } else if (name == "scaleMode") {
        scaleMode_ = value.text();
    } else {
        FrameworkObject::setProperty(name, value);
    }
}

bool Stage::hasProperty(std::string_view name) const {
    static constexpr std::string_view OWN[] = {"stageWidth",       "stageHeight", "fullScreenWidth",
                                               "fullScreenHeight", "frameRate",   "mouseX",
                                               "mouseY",           "align",       "scaleMode"};
    return std::find(std::begin(OWN), std::end(OWN), name) != std::end(OWN) ||
           FrameworkObject::hasProperty(name);
}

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
    dispatch(type, event);
}

void Stage::deliverActivation(bool active) {
    const std::string_view type = active ? "activate" : "deactivate";
    dispatch(type, makeEvent(type));
}

} // namespace platform
