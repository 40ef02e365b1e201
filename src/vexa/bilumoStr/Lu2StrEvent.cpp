/*
 * Turns the touch reports of a display element into handler calls, by way of a small state bag
 * kept in the element's `param`. addTouchEvents stores that bag and then listens; answerTouch
 * reads each report and moves the state on. A release is at first only noted as `isEnding`: a
 * following report with neither a new nor an ended touch makes it an `end`, and if none comes in
 * time the scheduled checkTouchOut makes it an `endOut`. Whichever runs first clears `isEnding`,
 * so the other finds nothing to do.
 */
#include "vexa/bilumoStr/Lu2StrEvent.h"

#include "display/TouchEvent.h"
#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuMisc.h"
#include "base/object/ParamBag.h"
#include "base/object/StaticReset.h"

#include <memory>

namespace {
const StaticReset::Registration forgetsTheDevice(&Lu2StrEvent::reset);

constexpr std::string_view CLASS_NAME = "Lu2StrEvent";
constexpr std::string_view STATE_KEY = "multipleTouchEvent";

using display::DisplayObject;
using display::Touch;
using display::TouchEvent;
using display::TouchPhase;

DynValue touchOrNone(const std::shared_ptr<Touch>& touch) {
    return touch ? DynValue(touch) : DynValue::null();
}

// The state bag the last registration on the element made; null when it has none.
dyn::BagRef stateOf(const DynValue& element) {
    const dyn::BagRef param = holdParamBag(element);
    const DynValue state = param ? param->get(STATE_KEY) : DynValue();
    return state.isBag() ? state.bagRef() : nullptr;
}

// After the delay: a touch still pending ended away from the element.
void checkTouchOut(const DynValue& element, const DynValue& endOut, const DynValue& event,
                   const DynValue& ended) {
    // Looked up when the check runs, not when it was scheduled: if addTouchEvents ran in between,
    // the fresh bag has no `isEnding` and the earlier release stays unanswered.
    const dyn::BagRef state = stateOf(element);
    if (!state || !state->get("isEnding").truthy()) {
        return;
    }
    // Cleared before the call, so that a touch report caused by the handler does not find the
    // release still pending.
    state->set("isEnding", DynValue::null());
    LuFunction::directCall(endOut, {event, ended});
}

void answerTouch(const DynValue& element, const DynValue& call, const DynValue& eventValue) {
    const auto event = eventValue.as<TouchEvent>();
    const auto object = element.as<DisplayObject>();
    const dyn::BagRef state = stateOf(element);
    if (!event || !object || !state) {
        return;
    }
    const std::shared_ptr<Touch> began = event->getTouch(*object, TouchPhase::Began);
    const std::shared_ptr<Touch> ended = event->getTouch(*object, TouchPhase::Ended);
    const std::shared_ptr<Touch> moved = event->getTouch(*object, TouchPhase::Moved);
    if (began) {
        LuFunction::directCall(call.get("begin"), {eventValue, DynValue(began)});
        // Drops a release still waiting, which a later report would otherwise take for the end of
        // this new touch.
        state->set("isEnding", DynValue::null());
    }
    if (ended) {
        state->set("isEnding", DynValue(ended));
        const DynValue endOut = call.get("endOut");
        // Off mobile the check is scheduled even without an `endOut` handler, because it also
        // clears `isEnding`. Left set, it would make a much later hover report over the element
        // call `end`.
        if (endOut.truthy() || !Lu2StrEvent::isMobile()) {
            // Kept in the element's own state: it holds the element weakly.
            const std::weak_ptr<FrameworkObject> weakElement = element.objectRef();
            const DynValue check(makeFunction([weakElement, endOut, eventValue, ended]() {
                if (const dyn::ObjectRef owner = weakElement.lock()) {
                    checkTouchOut(DynValue(owner), endOut, eventValue, DynValue(ended));
                }
            }));
            state->set("onTouchOut", check);
            LuFunction::timeCall(check);
        }
    }
    state->set("isHover", touchOrNone(event->getTouch(*object, TouchPhase::Hover)));
    // `move` also answers reports that hold no moved touch, such as a plain hover; the handler
    // then receives null as its touch.
    if (!began && !ended && !state->get("isEnding").truthy()) {
        LuFunction::directCall(call.get("move"), {eventValue, touchOrNone(moved)});
    }
    // Press and release over the element: report 1 (began) calls `begin`, report 2 (ended) only
    // stores the touch, report 3 (hover) calls `end` with the touch stored by report 2.
    if (!ended && state->get("isEnding").truthy()) {
        LuFunction::directCall(call.get("end"), {eventValue, state->get("isEnding")});
        state->set("isEnding", DynValue::null());
    }
}

} // namespace

void Lu2StrEvent::define(bool isMobile) {
    isMobile_ = isMobile;
}

void Lu2StrEvent::addTouchEvents(const DynValue& target, const DynValue& call) {
    // Only an object hears touch reports.
    const dyn::BagRef param = target.isObject() ? holdParamBag(target) : nullptr;
    if (!param) {
        LuMisc::tError(CLASS_NAME, "addTouchEvents",
                       "L'élément " + target.text() + " doit pouvoir obtenir une valeur «param»");
        return;
    }
    const DynValue handlers = bagOrNew(call);
    // The listener lives on the element: holding it weakly keeps the element from owning
    // itself through its own listener.
    const std::weak_ptr<FrameworkObject> weakElement = target.objectRef();
    const DynValue onTouch(makeFunction([weakElement, handlers](DynValue event) {
        if (const dyn::ObjectRef element = weakElement.lock()) {
            answerTouch(DynValue(element), handlers, event);
        }
    }));
    // The bag must be in place before the listener is added, since answerTouch ignores a report
    // when it finds no state.
    param->set(STATE_KEY, DynValue::bag({{"onTouch", onTouch},
                                         {"onTouchOut", DynValue::null()},
                                         {"isEnding", DynValue::null()},
                                         {"isHover", DynValue::null()}}));
    LuEvent::addEvent(target, onTouch, TouchEvent::TYPE);
}

void Lu2StrEvent::removeTouchEvents(const DynValue& target) {
    if (const dyn::BagRef state = stateOf(target)) {
        LuEvent::removeEvent(target, state->get("onTouch"), TouchEvent::TYPE);
    }
}

void Lu2StrEvent::reset() {
    isMobile_ = false;
}
