#pragma once

#include "display/DisplayHost.h"
#include "display/DisplayObject.h"
#include "display/Point.h"
#include "display/PointerInput.h"
#include "display/TouchPhase.h"

#include <memory>
#include <optional>
#include <vector>

namespace display {

// Turns pointer input into touch reports on the objects under it. A touch keeps the object it
// began on as its target until it ends; every release is followed by a hover report at the
// release point, sent to the object under it; a mouse moving without a press gives hover
// reports, also to the object it just left. Reports bubble up the tree.
class TouchProcessor {
public:
    static constexpr int MOUSE_ID = 0;

    // Hit tests start at `top`; global points are in the space `top` sits in.
    explicit TouchProcessor(std::shared_ptr<DisplayObject> top);
    ~TouchProcessor();
    TouchProcessor(const TouchProcessor&) = delete;
    TouchProcessor& operator=(const TouchProcessor&) = delete;

    // Takes the stage's pointer, through `host`, as the touch MOUSE_ID until this processor is
    // gone; `host` outlives it.
    void listenTo(DisplayHost& host);
    // The pointer's input as the touch MOUSE_ID.
    void pointer(const PointerInput& input);

    // Input of touch `id` at a global point. Fingers use ids other than MOUSE_ID; the hover
    // that follows a finger's release is reported once and then forgotten, while the mouse
    // keeps hovering where it is.
    void press(int id, Point global);
    void move(int id, Point global);
    void release(int id, Point global);

    // The touches in progress (and the mouse's hover), as of the last report.
    std::size_t numTouches() const { return touches_.size(); }

private:
    struct TouchState {
        int id;
        TouchPhase phase;
        Point global;
        Point previousGlobal;
        std::shared_ptr<DisplayObject> target;
    };

    std::shared_ptr<DisplayObject> objectAt(Point global) const;
    TouchState* find(int id);
    void hover(int id, Point global, Point previous);
    // Reports the current touches to each of `targets` (nulls and repeats skipped), then drops
    // the touches that ended and the hovers of fingers.
    void report(const std::vector<std::shared_ptr<DisplayObject>>& targets);
    // Touches that did not change in this report stand still in it.
    void markOthersStationary(int changedId);

    std::shared_ptr<DisplayObject> top_;
    std::vector<TouchState> touches_;
    DisplayHost* host_ = nullptr;
    std::optional<DisplayHost::ListenerId> pointerListener_;
};

} // namespace display
