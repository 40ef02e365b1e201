#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuString.h"
#include "base/object/FrameworkObject.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::string_view CLASS_NAME = "LuEvent";
constexpr std::string_view LOCAL_EVENTS = "localEvents";

struct LocalEntry {
    DynValue target;
    // The object the listener is placed on: the target itself.
    DynValue targetEvent;
    DynValue call;
    // Another call value by which removeEvent finds the entry.
    DynValue callTest;
    std::string event;
    std::string id;
    // Whether a copy stands in the target's `localEvents`.
    bool keptOnTarget = false;
    // The subscription on targetEvent; 0 when there is none.
    FrameworkObject::ListenerId listener = 0;
};

// The live entries in the order of their registration; a removed one is erased.
std::vector<LocalEntry>& entries() {
    static std::vector<LocalEntry> registry;
    return registry;
}

std::vector<LocalEntry>::iterator findEntry(std::string_view event, std::string_view id) {
    return std::find_if(entries().begin(), entries().end(), [&](const LocalEntry& entry) {
        return entry.event == event && entry.id == id;
    });
}

// The bag `localEvents` of a target, created when missing; null when the target cannot hold
// one.
dyn::BagRef localEventsOf(const DynValue& target) {
    if (target.isBag()) {
        DynValue& bag = target.asBag()[LOCAL_EVENTS];
        if (!bag.isBag()) {
            bag = DynValue::bag();
        }
        return bag.bagRef();
    }
    if (!target.isObject()) {
        return nullptr;
    }
    FrameworkObject& object = *target.objectRef();
    if (!object.getProperty(LOCAL_EVENTS).isBag()) {
        object.setProperty(LOCAL_EVENTS, DynValue::bag());
    }
    const DynValue bag = object.getProperty(LOCAL_EVENTS);
    return bag.isBag() ? bag.bagRef() : nullptr;
}

// The id rules of both additions: a generated id starts with the target's name; an explicit
// id replaces the listener registered under it; a taken id is replaced by a fresh key.
std::string chooseId(const DynValue& target, std::string_view event, std::string_view id) {
    std::string chosen(id);
    if (chosen.empty() && target.truthy()) {
        const DynValue name = target.get("name");
        chosen = (name.isNullish() ? std::string() : name.text()) + LuString::getRandomKey();
    }
    if (!id.empty() && LuEvent::isLocalEvent(event, id)) {
        LuEvent::removeEventById(event, id);
    }
    while (LuEvent::isLocalEvent(event, chosen)) {
        chosen = LuString::getRandomKey();
    }
    return chosen;
}

void store(LocalEntry entry, const FrameworkObject::Listener& callDirect) {
    if (entry.target.isObject()) {
        entry.listener = entry.target.objectRef()->addListener(entry.event, callDirect);
    }
    entries().push_back(std::move(entry));
}

// Unsubscribes the entry and forgets it, with its copy in the target's `localEvents`.
void removeEntry(std::vector<LocalEntry>::iterator found) {
    const LocalEntry entry = std::move(*found);
    entries().erase(found);
    if (entry.listener != 0) {
        entry.targetEvent.objectRef()->removeListener(entry.event, entry.listener);
    }
    // The copy would otherwise keep the target and its call alive through each other.
    const DynValue kept = entry.keptOnTarget ? entry.target.get(LOCAL_EVENTS) : DynValue();
    if (kept.isBag()) {
        kept.asBag().remove(entry.id);
    }
}

// Removes, by id, every entry that `select` picks.
template <class Select> void removeEntriesWhere(Select select) {
    std::vector<std::pair<std::string, std::string>> picked;
    for (const LocalEntry& entry : entries()) {
        if (select(entry)) {
            picked.emplace_back(entry.event, entry.id);
        }
    }
    for (const auto& [event, id] : picked) {
        LuEvent::removeEventById(event, id);
    }
}

} // namespace

void LuEvent::addEvent(const DynValue& target, const DynValue& call, std::string_view event,
                       std::string_view id, const DynValue& param) {
    std::string chosen = chooseId(target, event, id);
    // The platform calls a plain function directly with its event object; any other call
    // value goes through directCall, which reports what it cannot run.
    FrameworkObject::Listener callDirect = [call](const DynValue& data) {
        if (call.isFunction()) {
            call.functionRef()->call(dyn::List{data});
        } else {
            LuFunction::directCall(call, dyn::List{data});
        }
    };
    store({target, target, call, param.get("callTest"), std::string(event), std::move(chosen)},
          callDirect);
}

void LuEvent::addEventForCall(const DynValue& target, const DynValue& call, std::string_view event,
                              std::string_view id) {
    std::string chosen = chooseId(target, event, id);
    dyn::BagRef kept = localEventsOf(target);
    if (kept) {
        kept->set(chosen, DynValue::bag({{"id", chosen}, {"event", event}, {"call", call}}));
    } else {
        LuMisc::tError(CLASS_NAME, "addEventForCall",
                       DynValue::list({"Tentative d'application d'un événement de type " +
                                           std::string(event) + " sur " + target.text(),
                                       "L'élément n'est pas d'un type permettant une "
                                       "conservation des données événements."}));
    }
    // The runtime's event object is left out: the reference runs with its bound arguments.
    store({target, target, call, {}, std::string(event), std::move(chosen), kept != nullptr},
          [call](const DynValue&) { LuFunction::directCall(call); });
}

void LuEvent::removeEvent(const DynValue& target, const DynValue& call, std::string_view event) {
    auto found = std::find_if(entries().begin(), entries().end(), [&](const LocalEntry& entry) {
        return entry.event == event && entry.target.identical(target) &&
               (entry.call.identical(call) ||
                (!entry.callTest.isNullish() && entry.callTest.identical(call)));
    });
    if (found == entries().end()) {
        LuMisc::tError(
            CLASS_NAME, "removeEvent",
            DynValue::list({"L'évenement " + std::string(event) + " avec la cible " + target.text(),
                            "n'a pas été trouvé pour la méthode " + call.text()}));
        return;
    }
    removeEntry(found);
}

void LuEvent::removeEventById(std::string_view event, std::string_view id) {
    auto found = findEntry(event, id);
    if (found == entries().end()) {
        LuMisc::tError(CLASS_NAME, "removeEventById",
                       "L'évenement " + std::string(event) + " à l'ID «" + std::string(id) +
                           "» est introuvable.");
        return;
    }
    removeEntry(found);
}

void LuEvent::removeAllEvents(const DynValue& target, std::string_view event) {
    removeEntriesWhere([&](const LocalEntry& entry) {
        return (event.empty() || entry.event == event) && entry.target.identical(target);
    });
    removeGlobalEventsOfTarget(target, event);
}

void LuEvent::removeAllEventsForAllTargets() {
    removeEntriesWhere([](const LocalEntry&) { return true; });
}

bool LuEvent::isLocalEvent(std::string_view event, std::string_view id) {
    return findEntry(event, id) != entries().end();
}

std::size_t LuEvent::lengthEvents() {
    return entries().size();
}

void LuEvent::reset() {
    removeAllEventsForAllTargets();
    resetGlobalEvents();
}
