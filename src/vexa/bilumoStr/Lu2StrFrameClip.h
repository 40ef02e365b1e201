#pragma once

#include "display/DisplayEngine.h"
#include "display/FrameClip.h"

#include <memory>
#include <vector>

// A frame animation of the framework, with a `param` bag for its callers' state.
class Lu2StrFrameClip : public display::FrameClip {
public:
    explicit Lu2StrFrameClip(std::vector<std::shared_ptr<display::Texture>> frames,
                             double fps = DEFAULT_FPS);

    std::string_view kindName() const override { return "Lu2StrFrameClip"; }

    // Puts the clip on the engine's animation clock, which then advances it.
    void addToClock(display::DisplayEngine& engine);
    // Takes the clip off that clock: it keeps its current frame and stays on the display
    // until its parent removes it.
    void remove();

private:
    std::weak_ptr<FrameworkObject> engine_;
};
