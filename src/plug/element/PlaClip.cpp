/*
 * Plays labelled animations by swapping picture containers in and out as children of the clip.
 * addAnimation lays frames out as steps; play, stop and the goto methods queue a label with a step
 * and show it at once, and advance moves the front run along on frame events. When a run is over,
 * endRun chooses between the next animation, a repeat and the default. The queue holds labels,
 * looked up afresh each time, because animations can be added or replaced while one runs.
 */
#include "plug/element/PlaClip.h"

#include "plug/Tes.h"
#include "root/object/PlaLayer.h"
#include "root/object/PlaSprite.h"
#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuNumber.h"
#include "vexa/lumo/core/LuObject.h"
#include "vexa/lumo/core/LuString.h"
#include "vexa/lumo/media/LuImage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr std::string_view CLASS_NAME = "PlaClip";
constexpr std::string_view FRAME_EVENT = "enterFrame";

// How many steps a frame lasts: its `number`, 1 when absent, none when not a positive count.
long long stepsOf(const DynValue& number) {
    if (number.isNullish()) {
        return 1;
    }
    const double count = std::floor(number.toNumber());
    // Written as a negation so that NaN is caught as well. 2.7 gives 2 steps, 0.5 gives none.
    if (!(count >= 1)) {
        return 0;
    }
    // The cap keeps the conversion defined for huge or infinite counts.
    return static_cast<long long>(std::min(count, double(std::numeric_limits<int>::max())));
}

// Reads a number and turns NaN and the infinities into 0, so a bad option cannot reach a position.
double offset(const DynValue& value) {
    const double number = value.toNumber();
    return std::isfinite(number) ? number : 0;
}

std::string randomId() {
    return LuString::getRandomWord(10) +
           std::to_string(static_cast<int>(LuNumber::getRandom(0, 101)));
}

} // namespace

// Needs 0 <= step < steps(); beyond that there is no frame to return. Each lastStep is the running
// total after its frame, so frames of 3 and 2 steps hold 3 and 5: steps 0 to 2 find the first
// frame, steps 3 and 4 the second.
const PlaClip::Frame& PlaClip::Animation::frameAt(long long step) const {
    return *std::upper_bound(
        frames.begin(), frames.end(), step,
        [](long long wanted, const Frame& frame) { return wanted < frame.lastStep; });
}

// The last frame's options decide what follows a run; an animation without frames uses its own
// param.
const DynValue& PlaClip::Animation::endOptions() const {
    return frames.empty() ? param : frames.back().options;
}

// An empty id is replaced by a random one, since the id also names the clip's frame listener.
PlaClip::PlaClip(const std::shared_ptr<PlaLayer>& layer, std::string id)
    : layer_(layer), id_(id.empty() ? randomId() : std::move(id)) {
    enableParam();
}

const MemberTable& PlaClip::members() const {
    // Built on the first call and shared by all clips; it extends the sprite's own table.
    static const PropertyTable<PlaClip> table =
        PropertyTable<PlaClip>(&display::Sprite::members())
            .readOnly("layer",
                      [](const PlaClip& clip) {
                          const auto layer = clip.layer();
                          return layer ? DynValue(layer) : DynValue::null();
                      })
            .member<&PlaClip::id>("id")
            .member<&PlaClip::ips, &PlaClip::setIps>("ips")
            .member<&PlaClip::defaultAnimation>("defaultAnimation")
            .member<&PlaClip::currentLabel>("currentLabel")
            .member<&PlaClip::totalFrames>("totalFrames")
            .member<&PlaClip::currentFrame>("currentFrame")
            .member<&PlaClip::currentLabels>("currentLabels")
            .operation(
                "addAnimation",
                [](PlaClip& clip, DynValue label, DynValue frames, DynValue param) {
                    // Anything but a list counts as no frames, which still registers the label.
                    clip.addAnimation(label.text(), frames.isList() ? frames.asList() : dyn::List{},
                                      param);
                },
                2)
            .operation(
                "play",
                [](PlaClip& clip, DynValue label) {
                    // A missing label becomes the empty one, which resumes instead of starting an
                    // animation.
                    clip.play(label.isNullish() ? "" : label.text());
                },
                0)
            .operation(
                "stop",
                [](PlaClip& clip, DynValue label) {
                    clip.stop(label.isNullish() ? "" : label.text());
                },
                0)
            .operation("setIps", [](PlaClip& clip,
                                    DynValue ips) { clip.setIps(static_cast<int>(offset(ips))); })
            .operation("gotoAndStop",
                       [](PlaClip& clip, DynValue frame) { clip.gotoAndStop(frame.toNumber()); })
            .operation("gotoAndPlay",
                       [](PlaClip& clip, DynValue frame) { clip.gotoAndPlay(frame.toNumber()); })
            .operation("destroy", [](PlaClip& clip) { clip.destroy(); });
    return table;
}

// Sets how many frame events make one step; 0 and negative values become 1, a step on each event.
void PlaClip::setIps(int ips) {
    ips_ = std::max(ips, 1);
}

// Adds an animation or replaces the one with the same label, which keeps its place in the order
// and so in the frame numbering.
void PlaClip::addAnimation(std::string_view label, const dyn::List& frames, DynValue param) {
    if (!exists_) {
        return;
    }
    // Options that are no bag stand for none.
    param = LuObject::defineByDefault(param.isBag() ? param : DynValue(),
                                      DynValue::bag({{"id", label}}));
    Animation animation{std::string(label), param, {}};
    long long steps = 0;
    for (const DynValue& frame : frames) {
        const DynValue group = frame.get("group");
        const DynValue image = frame.get("image");
        if (!group.truthy() || !image.truthy()) {
            Tes::tError("addAnimation",
                        DynValue::list({"Les Objets de la liste ne sont pas correctement calibrés",
                                        "ils doivent avoir au moins les deux paramètres : image "
                                        "et group"}),
                        CLASS_NAME);
            // Reading stops at the first bad frame, but the frames before it are kept and the
            // animation is still added.
            break;
        }
        // The animation's options come first and the frame's own keys are set over them, so a
        // frame can override any of them, including `next` or `loop`.
        DynValue options = DynValue::bag(param.asBag());
        if (frame.isBag()) {
            for (const auto& [key, value] : frame.asBag()) {
                options.asBag().set(key, value);
            }
        }
        const long long count = stepsOf(frame.get("number"));
        if (count == 0) {
            continue;
        }
        // Running total: counts of 3, 0 and 2 leave two frames, ending at 3 and 5.
        steps += count;
        animation.frames.push_back({containFor(group.text(), image.text()), options, steps});
    }
    const auto existing =
        std::find_if(animations_.begin(), animations_.end(),
                     [&](const Animation& known) { return known.label == label; });
    if (existing != animations_.end()) {
        *existing = std::move(animation);
    } else {
        animations_.push_back(std::move(animation));
    }
    // The first animation added becomes the default without asking. Whenever the default is set
    // here, stepping stops and its first step is shown.
    if (param.get("isDefault").truthy() || defaultAnimation_.empty()) {
        defaultAnimation_ = std::string(label);
        stop(label);
    }
}

// Gives the one container for a picture, creating it on first use. Frames with the same group and
// image share it, in whichever animation they stand, which lets show leave it in place between
// them.
std::shared_ptr<PlaSprite> PlaClip::containFor(const std::string& group, const std::string& image) {
    // Keyed by the pair, so that no two pictures can meet under one joined name.
    std::shared_ptr<PlaSprite>& contain = contains_[{group, image}];
    if (!contain) {
        contain = std::make_shared<PlaSprite>();
        contain->param()->set("group", group);
        contain->param()->set("image", image);
        // Without a layer the container is still made and kept, but no picture is requested for
        // it.
        if (const auto owner = layer()) {
            owner->addBitmapContain(DynValue(contain), image, group);
            // An open layer has loaded its requests already.
            if (owner->isOpen()) {
                LuImage::applyContain(image, group, contain);
            }
        }
    }
    return contain;
}

// The pointer leads into animations_, so it must not be used after an animation is added or the
// clip is destroyed.
const PlaClip::Animation* PlaClip::find(std::string_view label) const {
    for (const Animation& animation : animations_) {
        if (animation.label == label) {
            return &animation;
        }
    }
    return nullptr;
}

// Names the group under which the frame listener is both added and removed.
std::string PlaClip::eventGroup() const {
    const auto owner = layer();
    return owner && !owner->idEvent().empty() ? owner->idEvent() : std::string("global");
}

void PlaClip::registerStepping() {
    // Keeps repeated calls to play from adding a second listener, which would step the clip twice
    // per event.
    if (looping_) {
        return;
    }
    // The listener holds the clip weakly, so it does not keep it alive and does nothing once it is
    // gone. weak_from_this needs a clip already owned by a shared_ptr.
    std::weak_ptr<FrameworkObject> weak = weak_from_this();
    LuEvent::addGlobalEvent(DynValue(makeFunction([weak] {
                                if (const auto self =
                                        std::static_pointer_cast<PlaClip>(weak.lock())) {
                                    self->advance();
                                }
                            })),
                            FRAME_EVENT, eventGroup(), id_);
    looping_ = true;
}

void PlaClip::unregisterStepping() {
    if (!looping_) {
        return;
    }
    LuEvent::removeGlobalEvent(FRAME_EVENT, {}, id_, eventGroup());
    looping_ = false;
}

// The empty label passes, as it means no particular animation; an unknown one is reported and
// refused.
bool PlaClip::isNoneOrKnown(std::string_view function, std::string_view label) const {
    if (label.empty() || find(label)) {
        return true;
    }
    LuMisc::tError(CLASS_NAME, function,
                   "L'animation «" + std::string(label) + "» n'existe pas dans le clip «" + id_ +
                       "».");
    return false;
}

// With a label the animation starts from its first step. Without one, stepping only resumes where
// the queue stands.
void PlaClip::play(std::string_view label) {
    if (!exists_ || !isNoneOrKnown("play", label)) {
        return;
    }
    registerStepping();
    if (!label.empty()) {
        startAt(std::string(label), 0);
        currentLabel_ = std::string(label);
    }
}

// Without a label the queue is kept, so a later play without a label continues from there. With
// one, the clip rests on that animation's first step; currentLabel_ does not change.
void PlaClip::stop(std::string_view label) {
    if (!isNoneOrKnown("stop", label)) {
        return;
    }
    unregisterStepping();
    if (!label.empty()) {
        startAt(std::string(label), 0);
    }
}

// Can be called again without harm, since the second call finds everything empty. Afterwards play,
// addAnimation and gotoAndPlay return at once, and gotoAndStop finds no frame to go to.
void PlaClip::destroy() {
    const auto owner = layer();
    for (const auto& [key, contain] : contains_) {
        if (owner) {
            // The key is (group, image), while the layer takes the image first.
            owner->removeBitmapContain(DynValue(contain), key.second, key.first);
        }
    }
    if (current_) {
        removeChild(*current_->contain);
        current_.reset();
    }
    contains_.clear();
    stop();
    queue_.clear();
    animations_.clear();
    exists_ = false;
}

// Replaces whatever was queued. The step is shown at once but stays the next one to run, so the
// first advance shows it again: an animation of 3 steps takes three advances and ends on the
// fourth.
void PlaClip::startAt(const std::string& label, long long step) {
    queue_.clear();
    queue_.push_back({label, step});
    const Animation* animation = find(label);
    // An animation without steps shows nothing, and the previous picture stays until another is
    // shown.
    if (animation && step < animation->steps()) {
        show(label, step);
    }
}

// The label must be known and the step in range; startAt and advance check both beforehand.
void PlaClip::show(const std::string& label, long long step) {
    const Frame& frame = find(label)->frameAt(step);
    // Frames sharing a container leave the child where it is, without a removal and a new
    // addition.
    if (!current_ || current_->contain != frame.contain) {
        if (current_) {
            removeChild(*current_->contain);
        }
        addChild(frame.contain);
    }
    // The shown step follows the queue even when its container stays: each frame's offsets
    // and an animation's own end options apply.
    current_ = Shown{label, step, frame.contain, frame.options};
    place();
}

void PlaClip::place() {
    if (current_) {
        current_->contain->setX(offset(current_->options.get("x")));
        current_->contain->setY(offset(current_->options.get("y")));
    }
}

void PlaClip::advance() {
    // With ips_ at 3, two events only count and the third makes the step.
    if (++frameCount_ < ips_) {
        return;
    }
    frameCount_ = 0;
    if (queue_.empty()) {
        // Only queued here; its first step is shown by the next advance that makes a step.
        queueDefault();
        return;
    }
    Running& running = queue_.front();
    const Animation* animation = find(running.label);
    if (animation && running.next < animation->steps()) {
        const long long step = running.next++;
        show(running.label, step);
        return;
    }
    // Removed before endRun, so that what callEnd or play queues there is not popped by mistake.
    queue_.pop_front();
    endRun(animation);
}

void PlaClip::endRun(const Animation* animation) {
    // Kept by value, because callEnd may replace or destroy the animations, after which the
    // pointer is no longer valid.
    const DynValue options = animation ? animation->endOptions() : DynValue();
    place();
    // A clip destroyed by callEnd plays nothing more: play refuses it.
    LuFunction::directCall(options.get("callEnd"));
    // `next` wins over `loop`. Starting either clears the queue, including anything callEnd has
    // just started.
    const DynValue next = options.get("next");
    if (next.truthy()) {
        play(next.text());
    } else if (options.get("loop").truthy()) {
        play(options.get("id").text());
    } else if (!queue_.empty()) {
        queueDefault();
    }
}

void PlaClip::queueDefault() {
    if (find(defaultAnimation_)) {
        queue_.push_back({defaultAnimation_, 0});
    }
}

// Counts steps, not frames: a frame lasting 3 steps adds 3.
long long PlaClip::totalFrames() const {
    long long total = 0;
    for (const Animation& animation : animations_) {
        total += animation.steps();
    }
    return total;
}

// Numbers the steps from 1 through all animations in their order. With 5 steps in the first and 4
// in the second, step 1 of the second is 5 + 1 + 1 = 7. Gives 0 when nothing is shown.
long long PlaClip::currentFrame() const {
    if (!current_) {
        return 0;
    }
    long long start = 0;
    for (const Animation& animation : animations_) {
        if (animation.label == current_->label) {
            return start + current_->step + 1;
        }
        start += animation.steps();
    }
    return 0;
}

// Gives each label its first frame number; animations of 5 and 4 steps start at 1 and 6.
DynValue PlaClip::currentLabels() const {
    dyn::List labels;
    long long start = 0;
    for (const Animation& animation : animations_) {
        labels.push_back(DynValue::bag({{"name", animation.label}, {"frame", start + 1}}));
        start += animation.steps();
    }
    return DynValue::list(std::move(labels));
}

// Reverses the numbering of currentFrame: with 5 and 4 steps, frame 7 becomes index 6, and taking
// off the first 5 leaves step 1 of the second animation.
std::optional<std::pair<std::string, long long>> PlaClip::locate(double frame) const {
    const long long total = totalFrames();
    if (total == 0) {
        return std::nullopt;
    }
    // Fractions are cut off, NaN counts as 1, and out-of-range numbers go to the nearest end: of 9
    // frames, 0 gives 1 and 99 gives 9.
    const double clamped =
        std::clamp(std::isnan(frame) ? 1.0 : std::trunc(frame), 1.0, static_cast<double>(total));
    long long index = static_cast<long long>(clamped) - 1;
    for (const Animation& animation : animations_) {
        if (index < animation.steps()) {
            return std::pair{animation.label, index};
        }
        index -= animation.steps();
    }
    return std::nullopt;
}

// Leaves the found step in the queue, so play without a label goes on from there.
void PlaClip::gotoAndStop(double frame) {
    if (const auto place = locate(frame)) {
        unregisterStepping();
        startAt(place->first, place->second);
    }
}

void PlaClip::gotoAndPlay(double frame) {
    if (!exists_) {
        return;
    }
    if (const auto place = locate(frame)) {
        registerStepping();
        startAt(place->first, place->second);
        currentLabel_ = place->first;
    }
}
