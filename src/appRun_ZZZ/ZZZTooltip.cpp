/*
 * Shows a control's tooltip once the mouse has rested on it for REST_FRAMES frames. Looks reported
 * to pointer hide the bubble and set or clear the awaited control; a frame handler counts the rest
 * and then calls show, which places the bubble. All of it works on one shared state, so at most
 * one tooltip is up at a time. attach must have run before anything can show.
 */
#include "appRun_ZZZ/ZZZTooltip.h"

#include "appRun_ZZZ/ZZZBubble.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "base/object/FunctionValue.h"
#include "base/object/StaticReset.h"
#include "display/DisplayObject.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/lumo/core/LuEvent.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view FRAME_EVENT = "enterFrame";
constexpr std::string_view HANDLER_ID = "tooltip";

// The parent and the control are borrowed, not owned. The control has to stay alive until a press,
// its own REST report or reset clears it, since show asks it for its bounds.
struct State {
    std::unique_ptr<ZZZBubble> bubble;
    display::DisplayObjectContainer* parent = nullptr;
    double width = 0, height = 0, scale = 1;
    // The control the mouse rests on, and its text; the frames it has rested.
    const display::DisplayObject* control = nullptr;
    std::string text;
    int rest = 0;
    // After a press, the hover report at the release point is no move of the mouse.
    bool pressed = false;
};

State state;

const StaticReset::Registration forgetsTheTooltip(&ZZZTooltip::reset);

} // namespace

void ZZZTooltip::attach(display::DisplayObjectContainer& parent, double width, double height,
                        double scale, double fontSize) {
    state.bubble = std::make_unique<ZZZBubble>(scale, fontSize);
    state.bubble->sprite()->setVisible(false);
    state.parent = &parent;
    state.width = width;
    state.height = height;
    state.scale = scale;
    parent.addChild(state.bubble->sprite());
}

void ZZZTooltip::pointer(const display::DisplayObject& control, ZZZControlLook::Look look,
                         const std::string& text) {
    hide(); // every report is a move, a press or a release
    switch (look) {
    // A press gives up the wait; with no control left, onFrame removes its handler on the next
    // frame.
    case ZZZControlLook::DOWN:
        state.pressed = true;
        state.control = nullptr;
        return;
    case ZZZControlLook::REST:
        // Only the awaited control can end the wait. If the mouse goes from one control to another
        // and the new OVER comes first, the late REST of the old one changes nothing.
        if (state.control == &control) {
            state.control = nullptr;
        }
        return;
    case ZZZControlLook::OVER:
        if (std::exchange(state.pressed, false)) {
            return;
        }
        break;
    }
    state.control = &control;
    state.text = text;
    // Each further move over the control starts the count again, so the mouse has to be still.
    state.rest = 0;
    // A handler already counting is kept; a second one would make the rest run twice as fast.
    if (!LuEvent::isGlobalEvent(FRAME_EVENT, HANDLER_ID, ZZZScene::ID)) {
        LuEvent::addGlobalEvent(DynValue(makeFunction([] { onFrame(); })), FRAME_EVENT,
                                ZZZScene::ID, HANDLER_ID);
    }
}

void ZZZTooltip::onFrame() {
    // Nothing to wait for once the mouse left, or once the tooltip shows.
    if (!state.control || ++state.rest == REST_FRAMES) {
        // The handler goes before the tooltip is shown, so show runs once per rest, and the next
        // OVER report can add it again.
        LuEvent::removeGlobalEvent(FRAME_EVENT, {}, HANDLER_ID, ZZZScene::ID);
    }
    if (state.control && state.rest == REST_FRAMES) {
        show();
    }
}

void ZZZTooltip::show() {
    if (!state.bubble || !state.parent) {
        return;
    }
    state.bubble->setText(state.text);
    const display::Rectangle control = state.control->getBounds(state.parent);
    const double halfWidth = state.bubble->width() / 2;
    const double halfHeight = state.bubble->height() / 2;
    const double gap = GAP * state.scale;
    // Keeps the whole bubble inside the screen: with width 400, gap 10 and half width 50, x stays
    // between 60 and 340. The max keeps the upper limit from falling below the lower one, which
    // std::clamp requires, when the bubble is too wide.
    const double x = std::clamp(control.x + control.width / 2, gap + halfWidth,
                                std::max(gap + halfWidth, state.width - gap - halfWidth));
    const double above = control.y - gap - halfHeight;
    // The bubble goes above the control if its top edge keeps the gap, otherwise below. For a
    // control at y 30, 40 high, with gap 10 and half height 15, the centre above would be 5 and
    // the top -10, so it goes to 95.
    const double y =
        above - halfHeight >= gap ? above : control.y + control.height + gap + halfHeight;
    PlaSpriteStr& sprite = *state.bubble->sprite();
    sprite.setX(x);
    sprite.setY(y);
    sprite.setVisible(true);
    // Over whatever was added to the stage since.
    state.parent->setChildIndex(sprite, state.parent->numChildren() - 1);
}

void ZZZTooltip::hide() {
    if (state.bubble) {
        state.bubble->sprite()->setVisible(false);
    }
}

std::string ZZZTooltip::shownText() {
    return state.bubble && state.bubble->sprite()->visible() ? state.bubble->text() : "";
}

const ZZZBubble* ZZZTooltip::bubble() {
    return state.bubble.get();
}

void ZZZTooltip::reset() {
    // A fresh state also lets go of the bubble. A frame handler still registered finds no control
    // and removes itself.
    state = State();
}
