/*
 * Appends each painter call to one list in the order it was made; a quad also stores the clip in
 * force at that moment.
 */
#include "display/PaintRecording.h"

namespace display {

void PaintRecording::drawQuad(const PaintedQuad& quad) {
    commands_.push_back({PaintCommand::Kind::Quad, quad, clip()});
}

void PaintRecording::endBatch() {
    commands_.push_back({PaintCommand::Kind::EndBatch, {}, std::nullopt});
}

void PaintRecording::applyClip(const std::optional<Rectangle>& clip) {
    commands_.push_back({PaintCommand::Kind::Clip, {}, clip});
}

} // namespace display
