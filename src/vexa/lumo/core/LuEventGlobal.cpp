/*
 * Keeps the global events, their groups and the handlers in them, and subscribes to the stage when
 * an event is defined. An event must be defined before groups or handlers can be added;
 * addGlobalEvent creates a missing group, while the operations that remove or switch handlers
 * report it. The records live in state(), and a delivery reads them as it goes, so changes made
 * here by a handler can take effect before that delivery ends.
 */
#include "base/object/NumberText.h"
#include "base/object/StaticReset.h"
#include "vexa/lumo/core/LuArray.h"
#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/core/LuEventGlobalRecords.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuObject.h"

using namespace lu_event_global;

namespace {

const StaticReset::Registration forgetsTheHandlers(&LuEvent::reset);

// The events the stage delivers, each feeding the global event of the same name.
constexpr std::string_view STAGE_EVENTS[] = {"enterFrame", "mouseDown", "mouseUp", "mouseMove"};

void reportUndefinedEvent(std::string_view operation, std::string_view event) {
    LuMisc::tError(CLASS_NAME, operation,
                   "L'événement global " + std::string(event) + " n'a pas été définie.");
}

// The event and the group an operation works on, after the reports when either is missing.
Group* findEventGroupOrReport(std::string_view operation, std::string_view event,
                              std::string_view group, bool quotedGroup) {
    EventRecord* record = findEvent(event);
    if (!record) {
        reportUndefinedEvent(operation, event);
        return nullptr;
    }
    Group* found = findGroup(*record, group);
    if (!found) {
        const std::string name = quotedGroup ? "«" + std::string(group) + "»" : std::string(group);
        LuMisc::tError(CLASS_NAME, operation,
                       "Le groupe d'événement global " + std::string(event) + " nommé " + name +
                           " n'existe pas.");
    }
    return found;
}

// The caller's option bag filled in place with `defaults`; a new one when it gave no bag.
dyn::BagRef optionsOf(const DynValue& param, const DynValue& defaults) {
    return LuObject::defineByDefault(param.isBag() ? param : DynValue(), defaults).bagRef();
}

// The name must not be in the record yet: the map would return the existing group, but listName
// would hold the name twice and forward would run the group twice.
Group& createGroup(EventRecord& record, std::string_view name, const DynValue& param) {
    Group& group = record.groups[std::string(name)];
    group.param = optionsOf(param, DynValue::bag({{"active", true}, {"idNumber", 0}}));
    record.listName.asList().push_back(DynValue(name));
    return group;
}

// An empty id and a null call each lift their filter, so giving neither selects the whole group.
bool matches(const Handler& handler, const DynValue& call, std::string_view id) {
    return (id.empty() || handler.id == id) && (call.isNullish() || handler.call.identical(call));
}

} // namespace

void LuEvent::defineGlobalEvent(std::string_view event, const DynValue& stage,
                                const DynValue& param) {
    if (findEvent(event)) {
        LuMisc::tError(CLASS_NAME, "defineGlobalEvent",
                       "L'événement global " + std::string(event) + " a déjà été définie.");
        return;
    }
    auto record = std::make_unique<EventRecord>();
    record->name = event;
    record->param = optionsOf(param, DynValue::bag({{"active", true}}));
    // The reference stays valid after the move below, since moving the unique_ptr leaves the
    // record where it is; the stage listener relies on that address too.
    EventRecord& created = *record;
    state().events.emplace(std::string(event), std::move(record));
    for (std::string_view known : STAGE_EVENTS) {
        if (known == event) {
            subscribe(created, known, stage);
            return;
        }
    }
    // The event is reported but stays defined: it accepts groups and handlers, with no stage event
    // to feed it.
    LuMisc::tError(CLASS_NAME, "defineGlobalEvent",
                   "L'événement global " + std::string(event) +
                       " n'est pas calibré comme événement global.");
}

void LuEvent::defineGlobalEventDefault(const DynValue& stage) {
    for (std::string_view event : STAGE_EVENTS) {
        defineGlobalEvent(event, stage);
    }
}

void LuEvent::addGlobalEventGroup(std::string_view name, std::string_view event,
                                  const DynValue& param) {
    EventRecord* record = findEvent(event);
    if (!record) {
        reportUndefinedEvent("addGlobalEventGroup", event);
        return;
    }
    // The old idNumber is carried over unless the new options give one, so generated ids go on
    // from the same count.
    if (Group* group = findGroup(*record, name)) {
        // The new options win; the old ones fill what they lack.
        group->param = optionsOf(param, DynValue(group->param));
        return;
    }
    createGroup(*record, name, param);
}

std::string LuEvent::addGlobalEvent(const DynValue& call, std::string_view event,
                                    std::string_view group, std::string_view id,
                                    const DynValue& param) {
    EventRecord* record = findEvent(event);
    if (!record) {
        reportUndefinedEvent("addGlobalEvent", event);
        return "";
    }
    Group* target = findGroup(*record, group);
    if (!target) {
        target = &createGroup(*record, group, {});
    }
    PropertyBag& groupParam = *target->param;
    const double idNumber = groupParam.get("idNumber").toNumber();
    std::string handlerId = id.empty() ? "_" + numberToText(idNumber) : std::string(id);
    // The count moves on for given ids too: adding without an id, then as "menu", then without one
    // gives "_0", "menu" and "_2".
    groupParam.set("idNumber", idNumber + 1);

    // The last value is a serial number by which a delivery finds a handler that failed, even
    // after the list has shifted or when ids repeat.
    target->handlers.push_back(
        {call,
         optionsOf(param, DynValue::bag({{"active", true}, {"conditional", DynValue::list()}})),
         OptionSlot("active"), OptionSlot("conditional"), OptionSlot("hasEvent"), handlerId,
         ++state().handlersMade});
    // Several handlers may share an id, hence a count for each; isGlobalEvent only checks that the
    // id is present.
    ++target->liveIds[handlerId];
    return handlerId;
}

void LuEvent::removeGlobalEvent(std::string_view event, const DynValue& call, std::string_view id,
                                std::string_view group) {
    Group* target = findEventGroupOrReport("removeGlobalEvent", event, group, true);
    if (!target) {
        return;
    }
    removeHandlers(*target, [&](const Handler& handler) { return matches(handler, call, id); });
}

void LuEvent::removeAllGlobalEvents(std::string_view event, std::string_view group) {
    removeGlobalEvent(event, {}, "", group);
}

void LuEvent::changeEventGlobalGroup(std::string_view event, std::string_view group, bool active,
                                     int position) {
    Group* target = findEventGroupOrReport("changeEventGlobalGroup", event, group, true);
    if (!target) {
        return;
    }
    // forward reads this flag when the group's turn comes, so a switch made by an earlier group's
    // handler already counts in the same delivery.
    target->param->set("active", active);
    if (position == -1) {
        return;
    }
    const DynValue& order = findEvent(event)->listName;
    // The name is taken out first, so the position counts in the list without it: moving a to 1 in
    // a, b, c aims at the place c has in b, c.
    std::erase_if(order.asList(), [&](const DynValue& name) { return name.text() == group; });
    LuArray::pushAt(order, DynValue(group), position);
}

void LuEvent::changeEventGlobal(std::string_view event, const DynValue& call, std::string_view id,
                                std::string_view group, bool active) {
    Group* target = findEventGroupOrReport("changeEventGlobal", event, group, false);
    if (!target) {
        return;
    }
    for (const Handler& handler : target->handlers) {
        if (matches(handler, call, id)) {
            // A handler switched off stays in the list and keeps its id, so isGlobalEvent still
            // finds it.
            handler.param->set("active", active);
        }
    }
}

bool LuEvent::isGlobalEvent(std::string_view event, std::string_view id, std::string_view group) {
    // Nothing is reported for an unknown event or group, so callers can ask before they remove.
    EventRecord* record = findEvent(event);
    Group* found = record ? findGroup(*record, group) : nullptr;
    return found && found->liveIds.find(id) != found->liveIds.end();
}

void LuEvent::isActive(bool active) {
    // forward checks this once at its start, so a delivery already under way is not cut short.
    state().active = active;
}

void LuEvent::removeGlobalEventsOfTarget(const DynValue& target, std::string_view event) {
    struct Match {
        std::string event;
        std::string group;
        DynValue call;
        std::string id;
    };
    // Gathered first, then removed: removing while walking would pass over neighbours.
    std::vector<Match> found;
    for (const auto& [eventName, record] : state().events) {
        if (!event.empty() && eventName != event) {
            continue;
        }
        for (const auto& [groupName, group] : record->groups) {
            for (const Handler& handler : group.handlers) {
                if (handler.param->get("target").identical(target)) {
                    found.push_back({eventName, groupName, handler.call, handler.id});
                }
            }
        }
    }
    // Removal goes by call and id, so handlers of a group that share both leave together, and a
    // later match for the same pair removes nothing.
    for (const Match& match : found) {
        removeGlobalEvent(match.event, match.call, match.id, match.group);
    }
}

void LuEvent::resetGlobalEvents() {
    for (const auto& [name, record] : state().events) {
        // The stage is held weakly and may be gone already. If it is not, the listener must leave
        // it before the records are destroyed below, because it holds a raw pointer to its record.
        if (const dyn::ObjectRef stage = record->stage.lock()) {
            stage->removeListener(name, record->listener);
        }
    }
    state() = GlobalState();
}
