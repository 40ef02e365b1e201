#pragma once

#include "display/Sprite.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class PlaLayer;
class PlaSprite;

// A frame animation of the classic display made of separate pictures of the classic image
// manager. The clip holds named animations, each a list of steps (a picture's container and
// the options of its frame); one container per picture, registered with the clip's layer so
// that it fills while the layer is open. It steps in the layer's event group, so it stands
// still while the layer is closed.
//
// Laid end to end in the order they were added, the animations' steps are also the clip's
// frames, numbered from 1, each animation's label marking its first frame.
class PlaClip : public display::Sprite {
public:
    // The catalogue, clip name -> animation label -> animation, from the animation data file
    // (converted with "transtype , Smooth"): an animation's attributes are its options, its
    // frames the entries "frame1", "frame2", ... (or a single "frame").
    static void addAllClip(const DynValue& data);
    static void addAllAnimation(std::string_view clipName, const DynValue& animations);
    // Stores the animation with its options copied into a new bag `param`, `loop` made true
    // exactly when it equals 1.
    static void addAnimation(std::string_view clipName, std::string_view label,
                             const DynValue& animation);
    // Fills the options the animation lacks from `param`; an unknown clip or label is reported.
    static void addAnimationParam(std::string_view clipName, std::string_view label,
                                  const DynValue& param);
    // A new clip of `layer` with every animation of the catalogue's clip; an unknown clip is
    // reported and gives a clip without animations.
    static std::shared_ptr<PlaClip> getNewClip(std::string_view clipName,
                                               const std::shared_ptr<PlaLayer>& layer);
    static const DynValue& catalogue();
    static void reset();

    // Without `id`, a random word of 10 letters followed by a number from 0 to 100.
    explicit PlaClip(const std::shared_ptr<PlaLayer>& layer, std::string id = "");

    std::string_view kindName() const override { return "PlaClip"; }
    const MemberTable& members() const override;

    std::shared_ptr<PlaLayer> layer() const { return layer_.lock(); }
    const std::string& id() const { return id_; }
    // Display frames per step; below 1 counts as 1.
    int ips() const { return ips_; }
    void setIps(int ips);
    const std::string& defaultAnimation() const { return defaultAnimation_; }
    // The label last played.
    const std::string& currentLabel() const { return currentLabel_; }
    bool isLooping() const { return looping_; }
    bool exists() const { return exists_; }

    // Builds the animation `label` from frames {image, group, number (1), x, y, ...}: each
    // frame's options are `param`'s (filled in place with `id`: the label) overridden by its
    // own, and it lasts `number` steps. A frame without image or group is reported and ends
    // the building. The default animation (option `isDefault`, else the first one) is shown
    // at its first step, standing.
    void addAnimation(std::string_view label, const dyn::List& frames, DynValue param = {});
    // Steps from now on; with a label, from that animation's first step. An unknown label is
    // reported and changes nothing.
    void play(std::string_view label = "");
    // Stands still; with a label, at that animation's first step.
    void stop(std::string_view label = "");
    // Lets go of the containers and their requests on the layer; the clip no longer steps.
    void destroy();

    long long totalFrames() const;
    // 0 while nothing is shown.
    long long currentFrame() const;
    // The list of {name, frame}, one per animation, in frame order.
    DynValue currentLabels() const;
    // Frames outside 1 to totalFrames go to the nearest end; a clip without frames stays as
    // it is.
    void gotoAndStop(double frame);
    void gotoAndPlay(double frame);

private:
    struct Frame {
        std::shared_ptr<PlaSprite> contain;
        DynValue options;
        long long lastStep; // the animation's step index this frame ends before
    };
    struct Animation {
        std::string label;
        DynValue param;
        std::vector<Frame> frames;
        long long steps() const { return frames.empty() ? 0 : frames.back().lastStep; }
        const Frame& frameAt(long long step) const;
        // What the end of a run reads: its last step's options, or its own without steps.
        const DynValue& endOptions() const;
    };
    struct Running {
        std::string label;
        long long next;
    };
    struct Shown {
        std::string label;
        long long step;
        std::shared_ptr<PlaSprite> contain;
        DynValue options;
    };

    const Animation* find(std::string_view label) const;
    // True for no label or a label of the clip; an unknown one is reported.
    bool isNoneOrKnown(std::string_view function, std::string_view label) const;
    std::shared_ptr<PlaSprite> containFor(const std::string& group, const std::string& image);
    // The label and step of a frame of the timeline, clamped to it; none without frames.
    std::optional<std::pair<std::string, long long>> locate(double frame) const;
    std::string eventGroup() const;
    void registerStepping();
    void unregisterStepping();
    // Empties the queue and queues `label` from `step`, showing that step.
    void startAt(const std::string& label, long long step);
    void show(const std::string& label, long long step);
    void place();
    // The frame handler.
    void advance();
    void endRun(const Animation* animation);
    void queueDefault();

    std::weak_ptr<PlaLayer> layer_;
    std::string id_;
    int ips_ = 1;
    int frameCount_ = 0;
    std::string defaultAnimation_;
    std::string currentLabel_;
    std::vector<Animation> animations_;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<PlaSprite>> contains_;
    std::deque<Running> queue_;
    std::optional<Shown> current_;
    bool looping_ = false;
    bool exists_ = true;
};
