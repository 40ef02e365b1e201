#include "vexa/lumo/core/LuElement.h"

#include "display/DisplayObject.h"
#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuNumber.h"
#include "vexa/lumo/core/LuObject.h"
#include "base/object/FrameworkObject.h"
#include "base/object/NumberText.h"
#include "base/object/ParamBag.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr std::string_view CLASS_NAME = "LuElement";
constexpr std::string_view FRAME_EVENT = "enterFrame";

std::string handlerId(std::string_view name) {
    return "Transition_" + std::string(name);
}

// Without end values given, those the element keeps under `name` in `transitionStates`; its
// settings under name + "param", then its own, then the arguments: the first truthy one.
void takeKeptStates(const DynValue& element, std::string_view name, DynValue& states,
                    DynValue& steps, DynValue& speed, DynValue& call) {
    const DynValue kept = element.get("transitionStates");
    if (!kept.isBag() || !kept.get(name).truthy()) {
        return;
    }
    states = kept.get(name);
    // Indexing adds the entry when the element has none, and the reference writes the new bag into
    // `transitionStates` itself, so the empty settings stay there after the call.
    DynValue& settings = kept.asBag()[std::string(name) + "param"];
    if (!settings.isBag()) {
        settings = DynValue::bag();
    }
    auto firstTruthy = [&](std::string_view key, DynValue& argument) {
        if (settings.get(key).truthy()) {
            argument = settings.get(key);
        } else if (kept.get(key).truthy()) {
            argument = kept.get(key);
        }
    };
    firstTruthy("steps", steps);
    firstTruthy("speed", speed);
    firstTruthy("call", call);
}

// An element moving its alpha: with `BlendMode`, into the "layer" mode unless automatic;
// without, back to "normal" unless normal or automatic.
void applyBlendMode(FrameworkObject& object, const PropertyBag& options) {
    if (!object.hasProperty("blendMode")) {
        return;
    }
    const std::string mode = object.getProperty("blendMode").text();
    if (options.get("BlendMode").truthy()) {
        if (mode != "auto") {
            object.setProperty("blendMode", "layer");
        }
    } else if (mode != "normal" && mode != "auto") {
        object.setProperty("blendMode", "normal");
    }
}

// After each property step: the call under "_" + currentFrame, then the counter moves on.
void runFrameCall(PropertyBag& options, const DynValue& callFrame) {
    // The counter moves once per property, not once per visit: from 0 with two moving properties,
    // the first visit calls "_0" and "_1" and leaves it at 2.
    const double currentFrame = options.get("currentFrame").toNumber();
    if (callFrame.truthy()) {
        LuFunction::directCall(callFrame.get("_" + numberToText(currentFrame)));
    }
    options.set("currentFrame", currentFrame + 1);
}

// The next transition of the chain `next`, under the same name, with the ended one's steps and
// easing where it gives none. With `loop`, it goes back to the end of the chain.
void startNext(std::string_view name, const DynValue& element, const DynValue& record) {
    const DynValue& options = record.get("param");
    const DynValue next = options.get("next");
    if (!next.isList() || next.asList().empty()) {
        return;
    }
    // The first entry is taken off and the changed list is handed on, so the chain advances by one
    // at each end. With `loop`, [A, B] becomes [B, A] once A is taken; without it, [B].
    dyn::List& chain = next.asList();
    const DynValue following = chain.front();
    chain.erase(chain.begin());
    const DynValue loop = options.get("loop");
    if (loop.truthy()) {
        chain.push_back(following);
    }
    auto ownOrEnded = [&](std::string_view key) {
        return following.get(key).truthy() ? following.get(key) : record.get(key);
    };
    // Only `next` and `loop` pass on; the other options, such as `event` and `hide`, start again
    // from their defaults or stay unset.
    LuElement::applyTransition(name, element, following.get("states"), ownOrEnded("steps"),
                               ownOrEnded("speed"), following.get("call"),
                               DynValue::bag({{"next", next}, {"loop", loop}}));
}

// The last visit: the handler and the record go before the end call, so that the call may
// start a transition of the same name.
void endTransition(std::string_view name, const DynValue& element, PropertyBag& transitions,
                   const DynValue& record) {
    const DynValue& options = record.get("param");
    LuEvent::removeGlobalEvent(FRAME_EVENT, {}, handlerId(name), options.get("event").text());
    transitions.set("remove", DynValue::null());
    transitions.set(name, DynValue::null());
    LuFunction::directCall(record.get("callEnd"));
    if (options.get("hide").truthy()) {
        element.objectRef()->setProperty("visible", false);
    }
    if (options.get("remove").truthy()) {
        if (auto displayed = element.as<display::DisplayObject>()) {
            displayed->removeFromParent();
        }
    }
    startNext(name, element, record);
}

// One visit: each property still moving takes its next value. A property's list holds the
// values still to apply, in the order they are applied.
void stepTransition(std::string_view name, const DynValue& element) {
    const dyn::BagRef param = holdParamBag(element, ParamCreation::AsProperty);
    const DynValue transitions = param ? param->get("transition") : DynValue();
    // Copied out because endTransition clears the slot while it still reads the record. A handler
    // called when no record is left stops at the test below.
    const DynValue record = transitions.get(name);
    if (!record.isBag()) {
        return;
    }
    FrameworkObject& object = *element.objectRef();
    PropertyBag& options = record.get("param").asBag();
    PropertyBag& list = record.get("list").asBag();
    const DynValue callFrame = options.get("callFrame");
    // The loop walks the bag itself, so finished properties are noted here and removed afterwards.
    std::vector<std::string> exhausted;
    for (auto& [property, values] : list) {
        dyn::List& remaining = values.asList();
        object.setProperty(property, remaining.front());
        remaining.erase(remaining.begin());
        if (remaining.empty()) {
            exhausted.push_back(property);
        }
        runFrameCall(options, callFrame);
    }
    for (const std::string& property : exhausted) {
        list.remove(property);
    }
    // The last value and the ending fall in the same visit. With no properties to move, the first
    // visit ends the transition at once.
    if (list.empty()) {
        endTransition(name, element, transitions.asBag(), record);
    }
}

} // namespace

void LuElement::applyTransition(std::string_view name, const DynValue& target, DynValue states,
                                DynValue steps, DynValue speed, DynValue call,
                                const DynValue& param) {
    // A caller's bag is filled and kept as the record's options, so its `currentFrame` goes on
    // counting if the same bag is passed to a later transition.
    const DynValue options = LuObject::defineByDefault(
        param.isBag() ? param : DynValue(),
        DynValue::bag({{"event", "global"}, {"BlendMode", true}, {"currentFrame", 0}}));
    if (!states.truthy()) {
        takeKeptStates(target, name, states, steps, speed, call);
    }
    const dyn::BagRef elementParam = holdParamBag(target, ParamCreation::AsProperty);
    if (!elementParam) {
        LuMisc::tError(CLASS_NAME, "applyTransition",
                       "Impossible de créer un objet «param» sur l'élément : " + target.text());
        return;
    }
    DynValue& transitionsSlot = (*elementParam)["transition"];
    if (!transitionsSlot.isBag()) {
        transitionsSlot = DynValue::bag();
    }
    const DynValue transitions = transitionsSlot;
    const std::string id = handlerId(name);
    const DynValue running = transitions.get(name);
    if (running.isBag()) {
        // The running one is removed from its own group, which may differ from the new one's; its
        // end call does not run.
        LuEvent::removeGlobalEvent(FRAME_EVENT, {}, id, running.get("param").get("event").text());
    }

    // The handler outlives this call, while `name` only views the caller's text.
    const std::string frameName(name);
    const dyn::FunctionRef frame =
        makeFunction([frameName](DynValue element) { stepTransition(frameName, element); });
    const DynValue list = DynValue::bag();
    // `callEnd` holds the caller's end call and `call` the frame function. `list` is still empty
    // here and is filled below through the shared bag.
    transitions.asBag().set(name, DynValue::bag({{"transition", states},
                                                 {"list", list},
                                                 {"callEnd", call},
                                                 {"param", options},
                                                 {"call", DynValue(frame)},
                                                 {"steps", steps},
                                                 {"speed", speed}}));
    FrameworkObject& object = *target.objectRef();
    if (states.isBag()) {
        if (states.asBag().has("alpha")) {
            applyBlendMode(object, options.asBag());
        }
        // The values are computed now from the current ones, so a change made to a moving property
        // meanwhile is overwritten by its next stored value.
        for (const auto& [property, end] : states.asBag()) {
            dyn::List values = LuNumber::getTransition(object.getProperty(property).toNumber(),
                                                       end.toNumber(), steps.toNumber(), speed);
            list.asBag().set(property, DynValue::list(std::move(values)));
        }
    }
    const std::string group = options.get("event").text();
    LuEvent::addGlobalEvent(DynValue(LuFunction::create(DynValue(frame), target)), FRAME_EVENT,
                            group, id, DynValue::bag({{"target", target}}));
    // Calling it removes the handler only: the properties stay where they are, the record stays
    // and the end call does not run. One slot serves all the names, so it belongs to the
    // transition started last.
    transitions.asBag().set("remove", DynValue(makeFunction([id, group]() {
                                LuEvent::removeGlobalEvent(FRAME_EVENT, {}, id, group);
                            })));
}
