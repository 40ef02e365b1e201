/*
 * Shows one text at a time on a ZZZBubble, choosing between a timed confirmation and a standing
 * hint. The setters and the frame handler change the shared state and then call show(), which
 * alone draws it. The frame handler is registered only while a confirmation runs.
 */
#include "appRun_ZZZ/ZZZMessageLine.h"

#include "appRun_ZZZ/ZZZBubble.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "base/object/FunctionValue.h"
#include "base/object/StaticReset.h"
#include "root/gpu/PlaSpriteStr.h"
#include "vexa/lumo/core/LuEvent.h"

#include <algorithm>

namespace {

constexpr std::string_view FRAME_EVENT = "enterFrame";
constexpr std::string_view HANDLER_ID = "messageLine";

struct State {
    std::unique_ptr<ZZZBubble> bubble;
    std::string hint;
    std::string confirmation;
    // Frames since the confirmation was shown.
    int age = 0;
};

State state;

const StaticReset::Registration forgetsTheLine(&ZZZMessageLine::reset);

bool confirming() {
    return !state.confirmation.empty();
}

} // namespace

void ZZZMessageLine::attach(display::DisplayObjectContainer& parent, display::Point centre,
                            double scale, double fontSize) {
    state.bubble = std::make_unique<ZZZBubble>(scale, fontSize);
    state.bubble->sprite()->setX(centre.x);
    state.bubble->sprite()->setY(centre.y);
    parent.addChild(state.bubble->sprite());
    // Draws a hint or a confirmation that was set before there was a bubble.
    show();
}

void ZZZMessageLine::confirm(const std::string& text) {
    state.confirmation = text;
    state.age = 0;
    // A confirmation that replaces a running one only restarts the age; a second handler would
    // count each frame twice.
    if (!LuEvent::isGlobalEvent(FRAME_EVENT, HANDLER_ID, ZZZScene::ID)) {
        LuEvent::addGlobalEvent(DynValue(makeFunction([] { onFrame(); })), FRAME_EVENT,
                                ZZZScene::ID, HANDLER_ID);
    }
    show();
}

void ZZZMessageLine::setHint(const std::string& text) {
    state.hint = text;
    show();
}

void ZZZMessageLine::onFrame() {
    // At age 120 the confirmation ends and the handler goes; show() then falls back to the hint.
    if (++state.age >= HOLD_FRAMES + FADE_FRAMES) {
        state.confirmation.clear();
        LuEvent::removeGlobalEvent(FRAME_EVENT, {}, HANDLER_ID, ZZZScene::ID);
    }
    show();
}

void ZZZMessageLine::show() {
    if (!state.bubble) {
        return;
    }
    const std::string& text = confirming() ? state.confirmation : state.hint;
    PlaSpriteStr& sprite = *state.bubble->sprite();
    sprite.setVisible(!text.empty());
    // This runs on each frame of a confirmation, so the text is set only when it changes.
    if (state.bubble->text() != text) {
        state.bubble->setText(text);
    }
    // Zero until age 100; at 110 it is 10, which gives an alpha of 1 - 10 / 20 = 0.5.
    const int fading = std::max(0, state.age - HOLD_FRAMES);
    sprite.setAlpha(confirming() ? 1 - static_cast<double>(fading) / FADE_FRAMES : 1);
}

std::string ZZZMessageLine::shownText() {
    if (!state.bubble || !state.bubble->sprite()->visible()) {
        return {};
    }
    return state.bubble->text();
}

double ZZZMessageLine::alpha() {
    return state.bubble && state.bubble->sprite()->visible() ? state.bubble->sprite()->alpha() : 0;
}

const ZZZBubble* ZZZMessageLine::bubble() {
    return state.bubble.get();
}

void ZZZMessageLine::reset() {
    state = State();
}
