#pragma once

#include "display/Animatable.h"
#include "display/Image.h"

#include <memory>
#include <vector>

namespace display {

// An image showing its frames one after the other at a number of frames per second, when an
// animation clock advances it. It plays at once, in a loop by default; each time the last
// frame's time runs out its listeners hear "complete", and without a loop it stops there.
class FrameClip : public Image, public Animatable {
public:
    static constexpr double DEFAULT_FPS = 12;

    // A speed that setFps ignores gives DEFAULT_FPS.
    explicit FrameClip(std::vector<std::shared_ptr<Texture>> frames, double fps = DEFAULT_FPS);

    std::string_view kindName() const override { return "FrameClip"; }

    void play() { playing_ = true; }
    void pause() { playing_ = false; }
    // Pauses on the first frame.
    void stop();
    bool isPlaying() const { return playing_; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    double fps() const { return fps_; }
    // Values of 0 or less, or not numbers, are ignored.
    void setFps(double fps);
    std::size_t numFrames() const { return frames_.size(); }
    std::size_t currentFrame() const { return currentFrame_; }
    void setCurrentFrame(std::size_t frame);
    const std::vector<std::shared_ptr<Texture>>& frames() const { return frames_; }

    void advanceTime(double seconds) override;

protected:
    const MemberTable& members() const override;

private:
    double currentFrameValue() const { return static_cast<double>(currentFrame_); }
    void setCurrentFrameValue(double frame);
    double numFramesValue() const { return static_cast<double>(frames_.size()); }
    void showFrame(std::size_t frame);

    std::vector<std::shared_ptr<Texture>> frames_;
    double fps_ = DEFAULT_FPS;
    double time_ = 0; // into the current pass
    std::size_t currentFrame_ = 0;
    bool playing_ = true;
    bool loop_ = true;
};

} // namespace display
