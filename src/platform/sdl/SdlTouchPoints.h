#pragma once

#include "platform/TouchPoints.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <map>

struct SDL_TouchFingerEvent;

namespace platform {

// Every SDL finger on the stage, each under an id of its own: the fingers of all touch devices
// are numbered from 1 in the order they come down, so two devices never share an id. The
// touches SDL makes up from the mouse are not fingers, so a desktop without a touch screen has
// no points at all.
class SdlTouchPoints : public TouchPoints {
public:
    // Receives each raw point, on the main thread, while the points are switched on.
    using Deliver = std::function<void(TouchPhase phase, int id, double x, double y)>;

    explicit SdlTouchPoints(Deliver deliver);

    void setEnabled(bool enabled) override;
    bool enabled() const override { return enabled_; }

    // One finger event of SDL, at (stageX, stageY) in stage pixels.
    void handle(const SDL_TouchFingerEvent& finger, double stageX, double stageY);

private:
    struct FingerKey {
        std::int64_t device;
        std::int64_t finger;
        auto operator<=>(const FingerKey&) const = default;
    };
    struct Down {
        int id;
        double x;
        double y;
    };

    Deliver deliver_;
    bool enabled_ = false;
    std::map<FingerKey, Down> down_;
    int nextId_ = 1;
};

} // namespace platform
