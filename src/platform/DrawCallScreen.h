#pragma once

#include "platform/Screen.h"

namespace platform {

// A screen drawn by the one call the display set, if any.
class DrawCallScreen : public Screen {
public:
    void setDrawCall(DrawCall draw) override { draw_ = std::move(draw); }

    bool hasDrawCall() const { return bool(draw_); }
    // Makes the call, which must be set; answers whether it drew.
    bool draw(bool force) const { return draw_(force); }

private:
    DrawCall draw_;
};

} // namespace platform
