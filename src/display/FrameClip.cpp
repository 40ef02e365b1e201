/*
 * Turns elapsed seconds into a frame index and swaps the image's texture when that index changes.
 * The time within the current pass drives this; setFps and setCurrentFrame rewrite it to agree
 * with the frame on show. Listeners hear of a finished pass only after time, frame and playing
 * state are settled, so they may change them.
 */
#include "display/FrameClip.h"

#include <cmath>

namespace display {

namespace {
// Frame times are sums of small steps: a step that lands on a frame boundary must count.
constexpr double BOUNDARY_TOLERANCE = 1e-9;
} // namespace

// The base is built before `frames` is moved into frames_, so front() still reads the full list.
FrameClip::FrameClip(std::vector<std::shared_ptr<Texture>> frames, double fps)
    : Image(frames.empty() ? nullptr : frames.front()), frames_(std::move(frames)) {
    setFps(fps);
}

const MemberTable& FrameClip::members() const {
    static const PropertyTable<FrameClip> table =
        PropertyTable<FrameClip>(&Quad::members())
            .member<&FrameClip::fps, &FrameClip::setFps>("fps")
            .member<&FrameClip::currentFrameValue, &FrameClip::setCurrentFrameValue>("currentFrame")
            .member<&FrameClip::loop, &FrameClip::setLoop>("loop")
            .member<&FrameClip::isPlaying>("isPlaying")
            .member<&FrameClip::numFramesValue>("numFrames");
    return table;
}

void FrameClip::stop() {
    playing_ = false;
    setCurrentFrame(0);
}

void FrameClip::setFps(double fps) {
    if (fps > 0 && std::isfinite(fps)) {
        // At 12 fps, 0.5 s is frame 6; a change to 24 fps makes it 0.5 * 12 / 24 = 0.25 s, again
        // frame 6.
        time_ = time_ * fps_ / fps; // stays on the same frame
        fps_ = fps;
    }
}

void FrameClip::setCurrentFrame(std::size_t frame) {
    if (frames_.empty()) {
        return;
    }
    frame = std::min(frame, frames_.size() - 1);
    time_ = static_cast<double>(frame) / fps_;
    showFrame(frame);
}

void FrameClip::setCurrentFrameValue(double frame) {
    // Past the last frame (infinity included) is the last frame; no number is no frame.
    if (frame >= static_cast<double>(frames_.size())) {
        setCurrentFrame(frames_.size());
    } else if (frame >= 0) {
        // The checks keep the value in range for the cast, which would otherwise be undefined; 2.7
        // gives frame 2.
        setCurrentFrame(static_cast<std::size_t>(frame));
    }
}

void FrameClip::showFrame(std::size_t frame) {
    if (frame != currentFrame_) {
        currentFrame_ = frame;
        setTexture(frames_[frame]);
    }
}

void FrameClip::advanceTime(double seconds) {
    if (!playing_ || frames_.empty() || !(seconds > 0)) {
        return;
    }
    const double total = static_cast<double>(frames_.size()) / fps_;
    time_ += seconds;
    bool completed = false;
    if (time_ + BOUNDARY_TOLERANCE >= total) {
        completed = true;
        if (loop_) {
            // With a total of 1, a time of 0.9999999995 wraps to about 5e-10 and shows the first
            // frame; without the tolerance it would stay at the end of the pass. A step spanning
            // several passes completes once.
            time_ = std::fmod(time_ + BOUNDARY_TOLERANCE, total);
        } else {
            time_ = total;
            playing_ = false;
        }
    }
    const double frame = std::floor(time_ * fps_ + BOUNDARY_TOLERANCE);
    // At the end without a loop the computed index equals the frame count, so it is capped to the
    // last frame.
    showFrame(std::min(frames_.size() - 1, static_cast<std::size_t>(frame)));
    if (completed) {
        auto event = std::make_shared<PlainObject>("Event");
        event->setProperty("type", "complete");
        event->setProperty("target", DynValue(shared_from_this()));
        dispatch("complete", DynValue(event));
    }
}

} // namespace display
