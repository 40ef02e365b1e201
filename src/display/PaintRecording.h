#pragma once

#include "display/Painter.h"

#include <optional>
#include <vector>

namespace display {

// One call a tree made on its painter: a quad (with the clip it is drawn under), the end of a
// batch, or a change of clip (none: the whole target).
struct PaintCommand {
    enum class Kind { Quad, EndBatch, Clip };

    Kind kind = Kind::Quad;
    PaintedQuad quad;
    std::optional<Rectangle> clip;
};

// A painter that keeps the calls of a tree instead of drawing them, so that a backend can
// compare a frame with the one before and then play it, whole or in parts.
class PaintRecording : public Painter {
public:
    void drawQuad(const PaintedQuad& quad) override;
    void endBatch() override;

    const std::vector<PaintCommand>& commands() const { return commands_; }
    // Empties the recording, keeping its storage for the next frame.
    void clear() { commands_.clear(); }

protected:
    void applyClip(const std::optional<Rectangle>& clip) override;

private:
    std::vector<PaintCommand> commands_;
};

} // namespace display
