#pragma once

#include "base/object/FrameworkObject.h"
#include "display/PointerInput.h"
#include "platform/TouchPoints.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The runtime's stage: the window's drawing surface. Its listeners hear "enterFrame",
// "mouseDown", "mouseUp", "mouseMove", "keyDown", "mouseWheel", "activate" and
// "deactivate"; pointer events
// carry `stageX` and `stageY` in pixels, the stage as `target` and the same position as
// `localX` and `localY`; raw touch events ("touchBegin", "touchMove", "touchEnd") carry the
// finger's `touchPointID` and its `stageX` and `stageY` in pixels; key events carry `key`, the
// key's name in lower case, in one word, with "ctrl+" or "alt+" in front for a chord ("space",
// "return", "keypad-enter", "1", "f11", "ctrl+c"). The display's touch input hears the pointer as
// typed input, before the event's listeners.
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

    using PointerListener = std::function<void(const display::PointerInput& input)>;
    // A listener added while the pointer is delivered first hears the next input; one removed
    // meanwhile is not called after its removal.
    ListenerId addPointerListener(PointerListener listener);
    void removePointerListener(ListenerId id);

    // Deliveries of the runtime: each dispatches one event to the stage's listeners.
    void deliverFrame();
    void deliverPointer(std::string_view type, double x, double y);
    // One raw touch point of the finger `id`, once the runtime's touch points are switched on.
    void deliverTouch(TouchPhase phase, int id, double x, double y);
    // A key pressed; the runtimes deliver no repeats of a held key.
    void deliverKey(std::string_view key);
    // While a capture is set, every key goes to it alone and no "keyDown" event is dispatched:
    // what is drawn over the screen takes the keyboard from what lies behind it. An empty
    // capture gives the keys back to the listeners.
    using KeyCapture = std::function<void(std::string_view key)>;
    void setKeyCapture(KeyCapture capture) { keyCapture_ = std::move(capture); }
    bool capturesKeys() const { return static_cast<bool>(keyCapture_); }
    void deliverActivation(bool active);
    // The mouse wheel turned: "mouseWheel" with `delta`, in notches, away from the user when
    // positive, at the pointer's position.
    void deliverWheel(double notches);

private:
    // An event of `type` at stage position (x, y), with the stage as its target.
    DynValue positionedEvent(std::string_view type, double x, double y);

    int width_;
    int height_;
    double frameRate_;
    double mouseX_ = 0;
    double mouseY_ = 0;
    std::string align_;
    std::string scaleMode_ = "showAll";
    DynValue frameEvent_;
    std::vector<std::pair<ListenerId, PointerListener>> pointerListeners_;
    ListenerId nextPointerListenerId_ = 1;
    KeyCapture keyCapture_;
};

} // namespace platform
