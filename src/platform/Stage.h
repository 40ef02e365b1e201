#pragma once

#include "vexa/lumo/core/object/FrameworkObject.h"

#include <string>

namespace platform {

// The runtime's stage: the window's drawing surface. Its listeners hear "enterFrame",
// "mouseDown", "mouseUp", "mouseMove", "activate" and "deactivate"; pointer events carry
// `stageX` and `stageY` in pixels.
class Stage : public FrameworkObject {
public:
    Stage(int width, int height, double frameRate);

    std::string_view kindName() const override { return "Stage"; }

    const MemberTable& members() const override;

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    void resize(int width, int height);

    // Frames per second the runtime paces its frame event to; always at least 1.
    double frameRate() const { return frameRate_; }
    void setFrameRate(double frameRate);

    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }

    // Deliveries of the runtime: each dispatches one event to the stage's listeners.
    void deliverFrame();
    void deliverPointer(std::string_view type, double x, double y);
    void deliverActivation(bool active);

private:
    int width_;
    int height_;
    double frameRate_;
    double mouseX_ = 0;
    double mouseY_ = 0;
    std::string align_;
    std::string scaleMode_ = "showAll";
    DynValue frameEvent_;
};

} // namespace platform
