#include "appRun_ZZZ/ZZZScene.h"
#include "display/TextField.h"
#include "plug/Tes.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/bilumoStr/Lu2StrImage.h"
#include "vexa/lumo/core/LuArray.h"
#include "vexa/lumo/core/LuElement.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/media/LuAudio.h"

namespace {

constexpr std::string_view SOUND_GROUP = "sound";
// The stagger of roll all, in frames.
constexpr double FIRST_DELAY = 1;
constexpr double NEXT_DELAY = 15;
constexpr int MOTION_PASSES = 5;
constexpr double SLIDE_STEPS = 10;
constexpr double PASS_STEPS = 6;
constexpr double EASE_IN = -100;
constexpr double EASE_EVEN = 0;
constexpr double EASE_OUT = 100;

// What a word roll moves: the slot's text container, its field and motion pictures, and the
// name of its transition.
struct WordParts {
    const std::shared_ptr<PlaSpriteStr>& text;
    const std::shared_ptr<display::TextField>& field;
    const std::array<std::shared_ptr<Lu2StrImage>, 3>& moves;
    std::string_view transition;
};

WordParts wordParts(ZZZCombination::Slot slot) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    return slot == ZZZCombination::WORD1
               ? WordParts{e.word1Text, e.word1Field, e.word1Moves, "roll1"}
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
    for (Slot slot : combination_->rollAll()) {
        LuFunction::timeCall(callOf([slot] { playRoll(slot); }), delay);
        delay += NEXT_DELAY;
    }
}

void ZZZScene::onDownWord1() {
    if (combination_->roll(ZZZCombination::WORD1)) {
        playRoll(ZZZCombination::WORD1);
    }
}

void ZZZScene::onDownWord2() {
    if (combination_->roll(ZZZCombination::WORD2)) {
        playRoll(ZZZCombination::WORD2);
    }
}

void ZZZScene::onDownMedia() {
    if (combination_->roll(ZZZCombination::MEDIA)) {
        playRoll(ZZZCombination::MEDIA);
    }
}

void ZZZScene::onDownMediaDirection() {
    LuAudio::play("clickMedia", SOUND_GROUP);
    toggleMedia();
    const DynValue easing = DynValue::list({EASE_IN, EASE_OUT});
    for (const std::shared_ptr<display::DisplayObject>& element :
         {std::static_pointer_cast<display::DisplayObject>(elements_.buttonDirection),
          std::static_pointer_cast<display::DisplayObject>(elements_.mediaContainer)}) {
        const double to =
            element->param()->get(combination_->hasMedia() ? "yDown" : "yUp").toNumber();
        slide(element == elements_.mediaContainer ? "positionMedia" : "positionDirection", element,
              "y", to, SLIDE_STEPS, easing);
    }
}

void ZZZScene::playRoll(Slot slot) {
    slot == ZZZCombination::MEDIA ? rollMedia() : rollWord(slot);
}

void ZZZScene::rollWord(Slot slot) {
    const WordParts parts = wordParts(slot);
    slide(parts.transition, parts.text, "x", -elements_.backWord->width(), SLIDE_STEPS, EASE_IN,
          [slot] { rollWordPass(slot, 1); });
    LuAudio::play("roll", SOUND_GROUP);
}

void ZZZScene::rollWordPass(Slot slot, int pass) {
    const WordParts parts = wordParts(slot);
    parts.text->removeChildren();
    parts.text->setX(elements_.backWord->width());
    if (pass > MOTION_PASSES) {
        rollWordIn(slot);
        return;
    }
    const DynValue picture = LuArray::getRandom(DynValue::list(
        {DynValue(parts.moves[0]), DynValue(parts.moves[1]), DynValue(parts.moves[2])}));
    parts.text->addChild(picture.as<Lu2StrImage>());
    slide(parts.transition, parts.text, "x", -elements_.backWord->width(), PASS_STEPS, EASE_EVEN,
          [slot, pass] { rollWordPass(slot, pass + 1); });
}

void ZZZScene::rollWordIn(Slot slot) {
    change(slot);
    slideWordIn(slot);
}

void ZZZScene::slideWordIn(Slot slot) {
    const WordParts parts = wordParts(slot);
    parts.text->removeChildren();
    parts.text->setX(elements_.backWord->width());
    parts.text->addChild(parts.field);
    slide(parts.transition, parts.text, "x", 0, SLIDE_STEPS, EASE_OUT,
          [slot] { combination_->rollEnded(slot); });
}

void ZZZScene::rollMedia() {
    slide("rollMedia", elements_.mediaText, "y", elements_.backMedia->height(), SLIDE_STEPS,
          EASE_IN, &rollMediaIn);
    LuAudio::play("rollMedia", SOUND_GROUP);
}

void ZZZScene::rollMediaIn() {
    change(ZZZCombination::MEDIA);
    slideMediaIn();
}

void ZZZScene::slideMediaIn() {
    elements_.mediaText->setY(-elements_.backMedia->height());
    slide("rollMedia", elements_.mediaText, "y", 0, SLIDE_STEPS, EASE_OUT,
          [] { combination_->rollEnded(ZZZCombination::MEDIA); });
}

void ZZZScene::goBack() {
    for (Slot slot : combination_->goBack()) {
        rememberEntry(slot);
        if (!combination_->isRolling(slot)) {
            continue; // a hidden media changes without being seen
        }
        slot == ZZZCombination::MEDIA ? slideMediaIn() : slideWordIn(slot);
    }
}
