/*
 * Puts a frame clip on a display engine's clock and takes it off again, remembering the engine
 * weakly so that a clip does not keep it alive.
 */
#include "vexa/bilumoStr/Lu2StrFrameClip.h"

Lu2StrFrameClip::Lu2StrFrameClip(std::vector<std::shared_ptr<display::Texture>> frames, double fps)
    : FrameClip(std::move(frames), fps) {
    enableParam();
}

void Lu2StrFrameClip::addToClock(display::DisplayEngine& engine) {
    engine.clock().add(std::static_pointer_cast<Lu2StrFrameClip>(shared_from_this()));
    engine_ = engine.weak_from_this();
}

void Lu2StrFrameClip::remove() {
    if (auto engine = std::static_pointer_cast<display::DisplayEngine>(engine_.lock())) {
        engine->clock().remove(*this);
    }
    engine_.reset();
}
