/*
 * Fades an element's colour digit by digit, one step per frame. The first applyTransitionColor
 * sets the colour at once and creates the record "transitionColor" in the element's param bag;
 * later calls give that record a new goal and register its loop as a frame handler. stepFade then
 * moves the digits, applies them with setColor and removes the handler once nothing changes.
 */
#include "vexa/lumo/core/LuElement.h"
#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuNumber.h"
#include "vexa/lumo/core/LuString.h"
#include "base/object/FunctionValue.h"
#include "base/object/ParamBag.h"
#include "base/object/Utf8Text.h"

#include <vector>

namespace {

constexpr std::string_view FRAME_EVENT = "enterFrame";
constexpr std::string_view FADE_GROUP = "global";

// Each digit of `color` one step nearer the digit of `colorNew` at its place; false when none
// changed.
bool stepDigits(std::string& color, std::string_view colorNew) {
    // Digits move independently, so the largest digit difference sets the number of steps: "30"
    // towards "52" gives "41", then "52", and the next call returns false.
    const std::vector<std::string_view> digits = Utf8Text::characters(color);
    const std::vector<std::string_view> wanted = Utf8Text::characters(colorNew);
    std::string stepped;
    for (std::size_t index = 0; index < digits.size(); ++index) {
        const int current = LuNumber::changeHexadecimalToInt(digits[index]);
        // A place with no wanted digit is its own goal and stays as it is.
        const int target =
            index < wanted.size() ? LuNumber::changeHexadecimalToInt(wanted[index]) : current;
        const int next = current + (target > current ? 1 : target < current ? -1 : 0);
        // A character that is no digit ends at "0" and stays there.
        stepped +=
            next == current ? std::string(digits[index]) : LuNumber::changeToHexadecimal(next);
    }
    const bool moved = stepped != color;
    color = std::move(stepped);
    return moved;
}

void stepFade(const DynValue& element) {
    const dyn::BagRef param = holdParamBag(element);
    const DynValue record = param ? param->get("transitionColor") : DynValue();
    if (!record.isBag()) {
        return;
    }
    PropertyBag& fade = record.asBag();
    std::string color = fade.get("color").text();
    const bool moved = stepDigits(color, fade.get("colorNew").text());
    fade.set("color", color);
    LuElement::setColor(element, color);
    // The handler ends on the frame after the goal is reached, the first one that changes no
    // digit.
    if (!moved) {
        LuEvent::removeGlobalEvent(FRAME_EVENT, {}, fade.get("eventId").text(), FADE_GROUP);
        fade.set("eventId", DynValue::null());
    }
}

} // namespace

void LuElement::applyTransitionColor(const DynValue& target, const DynValue& color) {
    if (!LuMisc::checkTargetOrError(target, "LuElement", "applyTransitionColor")) {
        return;
    }
    const std::string digits = LuString::replaceAll(color.text(), "#", "");
    const dyn::BagRef param = holdParamBag(target);
    const DynValue record = param->get("transitionColor");
    if (!record.isBag()) {
        setColor(target, digits);
        param->set(
            "transitionColor",
            DynValue::bag(
                {{"color", digits},
                 {"colorNew", digits},
                 {"loop", DynValue(makeFunction([](DynValue element) { stepFade(element); }))},
                 {"eventId", DynValue::null()}}));
        return;
    }
    PropertyBag& fade = record.asBag();
    const DynValue running = fade.get("eventId");
    // Without this removal a second handler would step the same record and double the speed.
    // isGlobalEvent is asked first because it reports nothing when the group is missing, unlike
    // removeGlobalEvent.
    if (running.truthy() && LuEvent::isGlobalEvent(FRAME_EVENT, running.text(), FADE_GROUP)) {
        LuEvent::removeGlobalEvent(FRAME_EVENT, {}, running.text(), FADE_GROUP);
    }
    // Only the goal changes; "color" keeps the digits reached so far, so an interrupted fade goes
    // on from there.
    fade.set("colorNew", digits);
    fade.set("eventId",
             LuEvent::addGlobalEvent(DynValue(LuFunction::create(fade.get("loop"), target)),
                                     FRAME_EVENT, FADE_GROUP));
}
