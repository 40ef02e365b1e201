/*
 * Gives each of the three slots a padlock that keeps its entry from rolling. restoreHolds copies
 * the stored flags into the combination but draws nothing, so it has to run before makeHolds,
 * whose closing showHolds puts the flags on screen. After that a touch goes through toggleHold,
 * which changes the combination, stores the flag and redraws. rollOne is the way in for a touch on
 * a single slot: a held slot answers with a shake of its padlock, run by a global frame handler,
 * and an open one goes on to playRoll.
 */
#include "appRun_ZZZ/ZZZHoldLayout.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "base/object/FunctionValue.h"
#include "platform/Runtime.h"
#include "plug/gpu/element/PlaButtonStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/bilumoStr/Lu2StrEvent.h"
#include "vexa/bilumoStr/Lu2StrImage.h"
#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/media/LuAudio.h"

#include <cmath>
#include <numbers>

namespace {

// The keys of the rows that remember the holds, in slot order.
constexpr std::array<std::string_view, 3> HOLD_KEYS = {"hold1", "hold2", "hold3"};
constexpr std::string_view FRAME_EVENT = "enterFrame";
constexpr std::string_view SHAKE_ID = "holdShake";
// The shake of a held slot's padlock: frames, swings and reach (times the picture scale).
constexpr int SHAKE_FRAMES = 18;
constexpr double SHAKE_SWINGS = 3;
constexpr double SHAKE_REACH = 6;
// The roll button while roll all would start nothing.
constexpr double IDLE_ROLL_ALPHA = 0.4;

// The group numbers slots from one, so slot 0 gives "holdShake1". With a group per slot, one
// padlock's shake can be restarted or stopped while another goes on.
std::string shakeGroup(ZZZCombination::Slot slot) {
    return "holdShake" + std::to_string(slot + 1);
}

} // namespace

// A stored value that is not truthy leaves its slot open.
void ZZZScene::restoreHolds() {
    for (Slot slot : ZZZCombination::SLOTS) {
        combination_->setHeld(
            slot, platform::runtime()
                      .storage()
                      .read(std::string(platform::Storage::HOLDS), std::string(HOLD_KEYS[slot]))
                      .truthy());
    }
}

void ZZZScene::makeHolds() {
    Elements& e = elements_;
    // The media's padlock goes into the media container, so it travels along when
    // onDownMediaDirection slides that container; the two word padlocks share the word container.
    const std::array<PlaSpriteStr*, 3> containers = {e.wordContainer.get(), e.wordContainer.get(),
                                                     e.mediaContainer.get()};
    for (Slot slot : ZZZCombination::SLOTS) {
        e.holdOpen[slot] = Lu2StrBitmap::getImage("padlockOpen", "scene");
        e.holdClosed[slot] = Lu2StrBitmap::getImage("padlockClosed", "scene");
        e.holds[slot] = std::make_shared<PlaSpriteStr>();
        e.holds[slot]->addChild(e.holdOpen[slot]);
        e.holds[slot]->addChild(e.holdClosed[slot]);
        containers[slot]->addChild(e.holds[slot]);
    }
    // The first open padlock stands for the size of all six pictures in the layout.
    const display::DisplayObject& padlock = *e.holdOpen[0];
    const ZZZLayout::Size unscaled = {padlock.width(), padlock.height()};
    const double s = e.layout.scale;
    // The panels' sizes are divided by the scale so that they are in the same unscaled measure as
    // the padlock: at scale 2, a panel 600 wide is passed as 300.
    const std::array<display::Point, 3> at =
        ZZZHoldLayout::place(e.layout, {e.backWord->width() / s, e.backWord->height() / s},
                             {e.backMedia->width() / s, e.backMedia->height() / s}, unscaled);
    for (Slot slot : ZZZCombination::SLOTS) {
        PlaSpriteStr& hold = *e.holds[slot];
        hold.setScaleX(s);
        hold.setScaleY(s);
        hold.setX(at[slot].x);
        hold.setY(at[slot].y);
        // The resting x is kept apart from the live one, because shakeHold moves the sprite and
        // must still know where it belongs.
        hold.param()->set("x", at[slot].x);
        Lu2StrEvent::addTouchEvents(
            DynValue(e.holds[slot]),
            DynValue::bag({{"end", DynValue(makeFunction(
                                       [slot](DynValue, DynValue) { toggleHold(slot); }))}}));
    }
    showHolds();
}

void ZZZScene::toggleHold(Slot slot) {
    combination_->toggleHold(slot);
    LuAudio::play("click", "sound");
    platform::Storage& storage = platform::runtime().storage();
    // The flag is written and flushed on each toggle, so a hold does not depend on a later save.
    storage.write(std::string(platform::Storage::HOLDS), std::string(HOLD_KEYS[slot]),
                  combination_->isHeld(slot));
    storage.flush(std::string(platform::Storage::HOLDS));
    showHolds();
}

void ZZZScene::showHolds() {
    Elements& e = elements_;
    for (Slot slot : ZZZCombination::SLOTS) {
        // The roll button and the padlocks may not have been made yet; whatever is missing is
        // skipped.
        if (e.holds[slot]) {
            e.holdClosed[slot]->setVisible(combination_->isHeld(slot));
            e.holdOpen[slot]->setVisible(!combination_->isHeld(slot));
        }
    }
    if (e.buttonRoll) {
        // Only the look changes here: the button is dimmed, not disabled.
        e.buttonRoll->setAlpha(combination_->holdsEverything() ? IDLE_ROLL_ALPHA : 1);
    }
}

void ZZZScene::rollOne(Slot slot) {
    // The hold is checked before the roll, so a held slot never reaches roll here. When roll
    // refuses an open slot, the touch ends with neither sound nor motion.
    if (combination_->isHeld(slot)) {
        shakeHold(slot);
    } else if (combination_->roll(slot)) {
        playRoll(slot);
    }
}

void ZZZScene::shakeHold(Slot slot) {
    const std::shared_ptr<PlaSpriteStr>& hold = elements_.holds[slot];
    if (!hold) {
        return;
    }
    const std::string group = shakeGroup(slot);
    // A shake still under way is dropped first, otherwise two handlers would set the same x. The
    // new one starts from the stored rest position, so repeated touches do not make the padlock
    // drift.
    LuEvent::removeGlobalEvent(FRAME_EVENT, {}, SHAKE_ID, group);
    const double restX = hold->param()->get("x").toNumber();
    const double reach = SHAKE_REACH * elements_.layout.scale;
    // The count is shared with the handler, which goes on running after this method returns.
    auto frame = std::make_shared<int>(0);
    LuEvent::addGlobalEvent(DynValue(makeFunction([hold, restX, reach, frame, group] {
                                // The swing is a sine that fades to nothing as t goes from 0 to 1.
                                // On frame 1, t is 1/18, the sine is about 0.87 and the fade
                                // 17/18, so at scale 1 the padlock sits about 4.9 to the right; on
                                // frame 3 it passes through its rest position.
                                const double t = static_cast<double>(++*frame) / SHAKE_FRAMES;
                                const double swing =
                                    std::sin(t * SHAKE_SWINGS * 2 * std::numbers::pi) * (1 - t);
                                hold->setX(restX + reach * swing);
                                if (*frame >= SHAKE_FRAMES) {
                                    hold->setX(restX);
                                    LuEvent::removeGlobalEvent(FRAME_EVENT, {}, SHAKE_ID, group);
                                }
                            })),
                            FRAME_EVENT, group, SHAKE_ID);
}

bool ZZZScene::isHoldShaking(Slot slot) {
    return LuEvent::isGlobalEvent(FRAME_EVENT, SHAKE_ID, shakeGroup(slot));
}
