/*
 * Starts rolls and moves the reels that show them. A touch first asks the combination which slots
 * may roll; playRoll then picks the motion and runReel plays it, one ZZZReelFrame per frame event,
 * through showReelFrame. Going back and bringing back entries use the same reels by way of
 * slideIn. Each slot has its own handler group, so reels turn independently, and a reel that plays
 * to its end reports to the combination through rollEnded.
 */
#include "appRun_ZZZ/ZZZReelMotion.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "display/TextField.h"
#include "plug/Tes.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/bilumoStr/Lu2StrImage.h"
#include "vexa/lumo/core/LuElement.h"
#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/media/LuAudio.h"

namespace {

constexpr std::string_view SOUND_GROUP = "sound";
// The stagger of roll all, in frames.
constexpr double FIRST_DELAY = 1;
constexpr double NEXT_DELAY = 15;
constexpr double SLIDE_STEPS = 10;
constexpr double EASE_IN = -100;
constexpr double EASE_OUT = 100;
constexpr std::string_view FRAME_EVENT = "enterFrame";
constexpr std::string_view REEL_ID = "reel";
using Shows = ZZZReelFrame::Shows;

DynValue callOf(std::function<void()> call) {
    return DynValue(makeFunction(std::move(call)));
}

// A transition of one property of `element`.
void slide(std::string_view name, const std::shared_ptr<display::DisplayObject>& element,
           std::string_view property, double to, double steps, const DynValue& speed) {
    LuElement::applyTransition(name, DynValue(element),
                               DynValue::bag({{std::string(property), to}}), steps, speed);
}

// The group of a slot's roll: its own, with no other handler, so that no handler removed in
// front of it ever costs the roll a frame.
std::string reelGroup(ZZZCombination::Slot slot) {
    return "reel" + std::to_string(slot + 1);
}

} // namespace

void ZZZScene::onDownRoll() {
    LuAudio::play("click", SOUND_GROUP);
    double delay = FIRST_DELAY;
    // The delay follows the position in the returned list, not the slot: three slots start after
    // 1, 16 and 31 frames, and if only word 2 and the media are returned, they start after 1 and
    // 16. An empty list leaves just the click.
    for (Slot slot : combination_->rollAll()) {
        LuFunction::timeCall(callOf([slot] { playRoll(slot); }), delay);
        delay += NEXT_DELAY;
    }
}

void ZZZScene::onDownWord1() {
    rollOne(ZZZCombination::WORD1);
}

void ZZZScene::onDownWord2() {
    rollOne(ZZZCombination::WORD2);
}

void ZZZScene::onDownMedia() {
    rollOne(ZZZCombination::MEDIA);
}

void ZZZScene::onDownMediaDirection() {
    LuAudio::play("clickMedia", SOUND_GROUP);
    // The toggle has to come before the slides, since their target is chosen by what hasMedia says
    // afterwards.
    toggleMedia();
    const DynValue easing = DynValue::list({EASE_IN, EASE_OUT});
    for (const std::shared_ptr<display::DisplayObject>& element :
         {std::static_pointer_cast<display::DisplayObject>(elements_.buttonDirection),
          std::static_pointer_cast<display::DisplayObject>(elements_.mediaContainer)}) {
        // The tab and the container each carry their own two resting heights in their parameters,
        // so they can travel different distances in the same number of steps.
        const double to =
            element->param()->get(combination_->hasMedia() ? "yDown" : "yUp").toNumber();
        slide(element == elements_.mediaContainer ? "positionMedia" : "positionDirection", element,
              "y", to, SLIDE_STEPS, easing);
    }
}

// The entry is not changed here: change is handed on as the arrival, which runReel calls in
// mid-motion. Words travel by the width of their panel, the media by the height of its own.
void ZZZScene::playRoll(Slot slot) {
    endHint();
    const bool media = slot == ZZZCombination::MEDIA;
    LuAudio::play(media ? "rollMedia" : "roll", SOUND_GROUP);
    runReel(slot,
            media ? ZZZReelMotion::mediaRoll(elements_.backMedia->height())
                  : ZZZReelMotion::wordRoll(elements_.backWord->width(),
                                            slot == ZZZCombination::WORD1
                                                ? ZZZReelMotion::WORD1_SPIN_TRAVELS
                                                : ZZZReelMotion::WORD2_SPIN_TRAVELS),
            [slot] { change(slot); });
}

// The plan must hold at least one frame, because the handler reads a frame before it compares its
// position with the size.
void ZZZScene::runReel(Slot slot, std::vector<ZZZReelFrame> frames, std::function<void()> arrival) {
    const std::string group = reelGroup(slot);
    // A new reel replaces one still turning in the same slot. The old one shows no further frames
    // and does not reach its rollEnded; the new one makes that call when it finishes.
    if (isReelTurning(slot)) {
        LuEvent::removeGlobalEvent(FRAME_EVENT, {}, REEL_ID, group);
    }
    // Position and plan are shared pointers because the handler needs them long after this call
    // has returned.
    auto next = std::make_shared<std::size_t>(0);
    auto plan = std::make_shared<const std::vector<ZZZReelFrame>>(std::move(frames));
    LuEvent::addGlobalEvent(callOf([slot, group, next, plan, arrival = std::move(arrival)] {
                                const ZZZReelFrame& frame = (*plan)[*next];
                                // True on the step into Arriving, not on the frames that stay
                                // there: for Spinning, Spinning, Arriving, Arriving it holds on
                                // the third frame alone. A plan that opens with Arriving does not
                                // trigger it on that first frame, as there is no frame before it.
                                const bool arrives = *next > 0 &&
                                                     (*plan)[*next - 1].shows != Shows::Arriving &&
                                                     frame.shows == Shows::Arriving;
                                // The arrival runs before the frame is shown, so that the text is
                                // already the new one when it comes into view.
                                if (arrives) {
                                    arrival();
                                }
                                showReelFrame(slot, frame);
                                // The last frame is shown and the reel ended in the same event.
                                // The handler is removed before rollEnded is told, so
                                // isReelTurning no longer counts this reel by then.
                                if (++*next == plan->size()) {
                                    LuEvent::removeGlobalEvent(FRAME_EVENT, {}, REEL_ID, group);
                                    combination_->rollEnded(slot);
                                }
                            }),
                            FRAME_EVENT, group, REEL_ID);
}

bool ZZZScene::isReelTurning(Slot slot) {
    return LuEvent::isGlobalEvent(FRAME_EVENT, REEL_ID, reelGroup(slot));
}

void ZZZScene::showReelFrame(Slot slot, const ZZZReelFrame& frame) {
    // The media moves along y and has no strip; its field stays in place as a child.
    if (slot == ZZZCombination::MEDIA) {
        elements_.mediaText->setY(frame.position);
        return;
    }
    const bool first = slot == ZZZCombination::WORD1;
    PlaSpriteStr& text = *(first ? elements_.word1Text : elements_.word2Text);
    const std::array<std::shared_ptr<Lu2StrImage>, 2>& strip =
        first ? elements_.word1Moves : elements_.word2Moves;
    // The children are rebuilt on every frame: no field while spinning, and the strip, when there
    // is one, added last so that it lies over the field.
    text.removeChildren();
    if (frame.shows != Shows::Spinning) {
        text.addChild(first ? elements_.word1Field : elements_.word2Field);
    }
    if (frame.strip) {
        for (std::size_t copy = 0; copy < strip.size(); ++copy) {
            // The copies are laid end to end to cover the gap the first leaves: with a strip 300
            // wide at -50, they stand at -50 and 250.
            strip[copy]->setX(*frame.strip + static_cast<double>(copy) * strip[0]->width());
            text.addChild(strip[copy]);
        }
    }
    text.setX(frame.position);
}

void ZZZScene::goBack() {
    slideIn(combination_->goBack());
}

void ZZZScene::bringBack(const ZZZCombination::Entries& entries) {
    slideIn(combination_->bringBack(entries));
}

// The combination has already taken the new entries when this runs, so the reels only bring the
// picture up to date. An empty list means nothing changed, and nothing is saved or redrawn.
void ZZZScene::slideIn(const std::vector<Slot>& changed) {
    if (changed.empty()) {
        return;
    }
    remember();
    showFavourite();
    for (Slot slot : changed) {
        if (!combination_->isRolling(slot)) {
            showEntry(slot); // a hidden media changes without being seen
            continue;
        }
        // The arrival is showEntry rather than change, as the entry to show is already settled.
        // Words use their own return motion; the media moves as in a roll.
        runReel(slot,
                slot == ZZZCombination::MEDIA
                    ? ZZZReelMotion::mediaRoll(elements_.backMedia->height())
                    : ZZZReelMotion::wordReturn(elements_.backWord->width()),
                [slot] { showEntry(slot); });
    }
}
