#pragma once

#include "platform/TouchPoints.h"

#include <functional>
#include <utility>

// The test runtime's touch points: the test injects each raw point by the runtime's id, and it
// reaches the stage as the real runtime's do, only while the framework has the points switched
// on. Fingers are not checked, so a test can also report what a runtime should never send.
class TestTouchPoints : public platform::TouchPoints {
public:
    using Deliver = std::function<void(platform::TouchPhase phase, int id, double x, double y)>;

    explicit TestTouchPoints(Deliver deliver) : deliver_(std::move(deliver)) {}

    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool enabled() const override { return enabled_; }

    // One point of finger `id` at stage position (x, y); false when the points are off and
    // nothing was delivered.
    bool begin(int id, double x, double y) { return inject(platform::TouchPhase::Begin, id, x, y); }
    bool move(int id, double x, double y) { return inject(platform::TouchPhase::Move, id, x, y); }
    bool end(int id, double x, double y) { return inject(platform::TouchPhase::End, id, x, y); }

private:
    bool inject(platform::TouchPhase phase, int id, double x, double y) {
        if (enabled_) {
            deliver_(phase, id, x, y);
        }
        return enabled_;
    }

    Deliver deliver_;
    bool enabled_ = false;
};
