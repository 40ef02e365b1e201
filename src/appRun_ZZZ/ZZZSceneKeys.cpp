#include "appRun_ZZZ/ZZZScene.h"
#include "base/object/FunctionValue.h"
#include "platform/Stage.h"
#include "root/Def.h"
#include "vexa/lumo/core/LuEvent.h"

#include <utility>

namespace {

constexpr std::string_view KEY_EVENT = "keyDown";
constexpr std::string_view KEY_LISTENER_ID = "ZZZSceneKeys";

} // namespace

void ZZZScene::listenToKeys() {
    if (!Def::STAGE) {
        return;
    }
    LuEvent::addEvent(
        DynValue(Def::STAGE),
        DynValue(makeFunction([](DynValue event) { onKeyDown(event.get("key").text()); })),
        KEY_EVENT, KEY_LISTENER_ID);
}

void ZZZScene::onKeyDown(std::string_view key) {
    // Each key runs the handler of the touch it stands for, so the locks hold as for a touch.
    static constexpr std::pair<std::string_view, void (*)()> TOUCHES[] = {
        {"space", &onDownRoll},       {"return", &onDownRoll}, {"keypad-enter", &onDownRoll},
        {"1", &onDownWord1},          {"2", &onDownWord2},     {"m", &onDownMediaDirection},
        {"ctrl+c", &copyCombination}, {"backspace", &goBack},  {"ctrl+z", &goBack},
        {"ctrl+s", &saveCard},
        {"h", &onDownHistory},        {"f", &onDownFavourite},
    };
    for (const auto& [name, handler] : TOUCHES) {
        if (key == name) {
            handler();
            return;
        }
    }
    static constexpr std::string_view HOLD_KEYS[] = {"shift+1", "shift+2", "shift+3"};
    for (Slot slot : ZZZCombination::SLOTS) {
        if (key == HOLD_KEYS[slot]) {
            toggleHold(slot);
            return;
        }
    }
    // The media's touch area can be touched only while the media shows.
    if (key == "3" && combination_->hasMedia()) {
        onDownMedia();
    }
}
