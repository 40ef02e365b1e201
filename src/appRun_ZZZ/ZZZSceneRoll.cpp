/*
 * Animates the slots as chains of transitions in which the end of one step starts the next. A word
 * slides out, a few motion pictures pass, then the new entry is drawn and slides in; the media
 * does the same vertically without pictures. The flags in isChange_ are the locks: a slot is
 * locked when its roll is scheduled or started and freed when its last slide ends, and the touch
 * handlers skip a locked slot. Going back reuses only the final slide.
 */
#include "appRun_ZZZ/ZZZScene.h"
#include "display/TextField.h"
#include "plug/Tes.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/bilumoStr/Lu2StrImage.h"
#include "vexa/lumo/core/LuArray.h"
#include "vexa/lumo/core/LuElement.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/media/LuAudio.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::string_view SOUND_GROUP = "sound";
// The stagger of roll all, in frames.
constexpr double FIRST_DELAY = 1;
constexpr double NEXT_DELAY = 15;
// A word roll takes 10 steps out, 5 passes of 6 and 10 steps in, 50 in all.
constexpr int MOTION_PASSES = 5;
constexpr double SLIDE_STEPS = 10;
constexpr double PASS_STEPS = 6;
constexpr double EASE_IN = -100;
constexpr double EASE_EVEN = 0;
constexpr double EASE_OUT = 100;

// What a word roll moves: the slot's text container, its field and motion pictures, and the
// name of its transition.
struct WordParts {
    // These are references into elements_, so the struct is for use within one call. The callbacks
    // capture the slot and look the parts up again.
    const std::shared_ptr<PlaSpriteStr>& text;
    const std::shared_ptr<display::TextField>& field;
    const std::array<std::shared_ptr<Lu2StrImage>, 3>& moves;
    std::string_view transition;
};

WordParts wordParts(bool first) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    return first ? WordParts{e.word1Text, e.word1Field, e.word1Moves, "roll1"}
                 : WordParts{e.word2Text, e.word2Field, e.word2Moves, "roll2"};
}

DynValue callOf(std::function<void()> call) {
    return DynValue(makeFunction(std::move(call)));
}

// A transition of one property of `element`, then `then`.
void slide(std::string_view name, const std::shared_ptr<display::DisplayObject>& element,
           std::string_view property, double to, double steps, const DynValue& speed,
           std::function<void()> then = {}) {
    LuElement::applyTransition(name, DynValue(element),
                               DynValue::bag({{std::string(property), to}}), steps, speed,
                               then ? callOf(std::move(then)) : DynValue());
}

} // namespace

void ZZZScene::onDownRoll() {
    LuAudio::play("click", SOUND_GROUP);
    double delay = FIRST_DELAY;
    // Only slots that are free get a delay. With all three free the rolls start at 1, 16 and 31;
    // if the first word is busy, the second starts at 1 and the media at 16.
    const auto schedule = [&delay](Slot slot, void (*roll)()) {
        if (delay == FIRST_DELAY) {
            rememberCombination(); // once, before the first roll scheduled
        }
        // The lock is set now and not when the roll starts, or a touch during the delay could
        // start a second roll of the same slot.
        isChange_[slot] = true;
        LuFunction::timeCall(callOf(roll), delay);
        delay += NEXT_DELAY;
    };
    if (!isChange_[WORD1]) {
        schedule(WORD1, &rollWord1);
    }
    if (!isChange_[WORD2]) {
        schedule(WORD2, &rollWord2);
    }
    if (!isChange_[MEDIA] && hasMedia_) {
        schedule(MEDIA, &rollMedia);
    }
}

void ZZZScene::onDownWord1() {
    if (!isChange_[WORD1]) {
        rememberCombination();
        rollWord1();
    }
}

void ZZZScene::onDownWord2() {
    if (!isChange_[WORD2]) {
        rememberCombination();
        rollWord2();
    }
}

void ZZZScene::onDownMedia() {
    if (!isChange_[MEDIA]) {
        rememberCombination();
        rollMedia();
    }
}

void ZZZScene::onDownMediaDirection() {
    LuAudio::play("clickMedia", SOUND_GROUP);
    // The flag flips first, so the targets below are those of the new state. No lock is checked:
    // the media can be shown or hidden during a roll.
    toggleMedia();
    const DynValue easing = DynValue::list({EASE_IN, EASE_OUT});
    for (const std::shared_ptr<display::DisplayObject>& element :
         {std::static_pointer_cast<display::DisplayObject>(elements_.buttonDirection),
          std::static_pointer_cast<display::DisplayObject>(elements_.mediaContainer)}) {
        const double to = element->param()->get(hasMedia_ ? "yDown" : "yUp").toNumber();
        slide(element == elements_.mediaContainer ? "positionMedia" : "positionDirection", element,
              "y", to, SLIDE_STEPS, easing);
    }
}

void ZZZScene::rollWord1() {
    rollWord(WORD1);
}

void ZZZScene::rollWord2() {
    rollWord(WORD2);
}

void ZZZScene::rollWord(Slot slot) {
    // Already set when the roll comes from onDownRoll, but a touch on the word itself gets its
    // lock here.
    isChange_[slot] = true;
    const WordParts parts = wordParts(slot == WORD1);
    slide(parts.transition, parts.text, "x", -elements_.backWord->width(), SLIDE_STEPS, EASE_IN,
          [slot] { rollWordPass(slot, 1); });
    LuAudio::play("roll", SOUND_GROUP);
}

void ZZZScene::rollWordPass(Slot slot, int pass) {
    const WordParts parts = wordParts(slot == WORD1);
    parts.text->removeChildren();
    // Each pass starts again from the right edge, so the motion always runs to the left. Passes 1
    // to 5 show a picture, and the call with pass 6 brings in the word.
    parts.text->setX(elements_.backWord->width());
    if (pass > MOTION_PASSES) {
        rollWordIn(slot);
        return;
    }
    // The pick is independent each time, so the same picture can pass twice in a row.
    const DynValue picture = LuArray::getRandom(DynValue::list(
        {DynValue(parts.moves[0]), DynValue(parts.moves[1]), DynValue(parts.moves[2])}));
    parts.text->addChild(picture.as<Lu2StrImage>());
    slide(parts.transition, parts.text, "x", -elements_.backWord->width(), PASS_STEPS, EASE_EVEN,
          [slot, pass] { rollWordPass(slot, pass + 1); });
}

void ZZZScene::rollWordIn(Slot slot) {
    // The draw happens while the word is out of view. Until then current_ still holds the old
    // entry, and if the draw fails that entry slides back in.
    slot == WORD1 ? changeWord1() : changeWord2();
    slideWordIn(slot);
}

void ZZZScene::slideWordIn(Slot slot) {
    const WordParts parts = wordParts(slot == WORD1);
    // After a roll the container is already empty, but goBack comes here directly with the field
    // still in it.
    parts.text->removeChildren();
    parts.text->setX(elements_.backWord->width());
    parts.text->addChild(parts.field);
    slide(parts.transition, parts.text, "x", 0, SLIDE_STEPS, EASE_OUT,
          [slot] { isChange_[slot] = false; });
}

void ZZZScene::rollMedia() {
    isChange_[MEDIA] = true;
    // The text leaves through the bottom of its frame, and slideMediaIn brings it back from above.
    slide("rollMedia", elements_.mediaText, "y", elements_.backMedia->height(), SLIDE_STEPS,
          EASE_IN, &rollMediaIn);
    LuAudio::play("rollMedia", SOUND_GROUP);
}

void ZZZScene::rollMediaIn() {
    changeMedia();
    slideMediaIn();
}

void ZZZScene::slideMediaIn() {
    elements_.mediaText->setY(-elements_.backMedia->height());
    slide("rollMedia", elements_.mediaText, "y", 0, SLIDE_STEPS, EASE_OUT,
          [] { isChange_[MEDIA] = false; });
}

void ZZZScene::rememberCombination() {
    // One placeholder in any slot is enough to skip, even in a media that is hidden.
    if (std::find(current_.begin(), current_.end(), PLACEHOLDER) == current_.end()) {
        history_.remember(current_);
    }
}

void ZZZScene::goBack() {
    if (isChange_[WORD1] || isChange_[WORD2] || isChange_[MEDIA]) {
        return;
    }
    // The combination being left is not remembered here, so repeated calls step further back
    // instead of switching between two.
    const std::optional<ZZZCombinationHistory::Combination> previous = history_.takeNewest();
    if (!previous) {
        return;
    }
    for (Slot slot : {WORD1, WORD2, MEDIA}) {
        // Only the slots that differ move: after a roll of the first word alone, only that word
        // slides back.
        if ((*previous)[slot] == current_[slot]) {
            continue;
        }
        applyDraw(slot, (*previous)[slot]);
        // A hidden media changes without being seen.
        if (slot != MEDIA) {
            // slideWordIn only clears the lock, so it has to be set before the call.
            isChange_[slot] = true;
            slideWordIn(slot);
        } else if (hasMedia_) {
            isChange_[slot] = true;
            slideMediaIn();
        }
    }
}
