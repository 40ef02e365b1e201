#pragma once

#include "display/Painter.h"

#include <optional>
#include <vector>

// A painter that keeps what it was given, for tests of what a tree draws.
class RecordingPainter : public display::Painter {
public:
    struct Drawn {
        display::PaintedQuad quad;
        std::optional<display::Rectangle> clip; // in force when the quad was drawn
        int batch;                              // batches end at endBatch
    };

    void drawQuad(const display::PaintedQuad& quad) override;
    void endBatch() override;

    const std::vector<Drawn>& drawn() const { return drawn_; }
    // The screen-aligned bounds of the i-th quad drawn.
    display::Rectangle boundsOf(std::size_t index) const;
    void clear();

protected:
    void applyClip(const std::optional<display::Rectangle>& clip) override { clip_ = clip; }

private:
    std::vector<Drawn> drawn_;
    std::optional<display::Rectangle> clip_;
    int batch_ = 0;
};
