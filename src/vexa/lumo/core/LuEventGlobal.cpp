#include "vexa/lumo/core/LuArray.h"
#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuObject.h"
#include "base/object/FrameworkObject.h"
#include "base/object/NumberText.h"
#include "base/object/StaticReset.h"

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

const StaticReset::Registration forgetsTheHandlers(&LuEvent::reset);

constexpr std::string_view CLASS_NAME = "LuEvent";

// The events the stage delivers, each feeding the global event of the same name.
constexpr std::string_view STAGE_EVENTS[] = {"enterFrame", "mouseDown", "mouseUp", "mouseMove"};

const DynValue ABSENT;

// Where one option of a handler's bag was last found (or that it was absent), remembered
// with the bag's layout: while the bag has gained and lost no entry, a read goes straight to
// the entry; after a change, the option is searched again.
template <std::size_t Size> class OptionSlot {
public:
    explicit OptionSlot(const char (&key)[Size]) : key_(key) {}

    const DynValue& read(const PropertyBag& bag) const {
        if (layout_ != bag.layout() || !known_) {
            find(bag);
        }
        return position_ < bag.size()
                   ? (bag.begin() + static_cast<std::ptrdiff_t>(position_))->second
                   : ABSENT;
    }

private:
    void find(const PropertyBag& bag) const {
        position_ = 0;
        for (const auto& entry : bag) {
            if (entry.first.size() == Size - 1 &&
                std::memcmp(entry.first.data(), key_, Size - 1) == 0) {
                break;
            }
            ++position_;
        }
        layout_ = bag.layout();
        known_ = true;
    }

    const char* key_;
    mutable std::uint64_t layout_ = 0;
    mutable std::size_t position_ = 0;
    mutable bool known_ = false;
};

// Truthiness with the usual case, a boolean, decided in place.
bool isOn(const DynValue& option) {
    return option.isBoolean() ? option.boolean() : option.truthy();
}

struct Handler {
    DynValue call;
    // The caller's option bag, filled in place; the walk reads `active`, `conditional` and
    // `hasEvent` from it at every visit, so that the caller may change them at any time.
    dyn::BagRef param;
    OptionSlot<sizeof "active"> active{"active"};
    OptionSlot<sizeof "conditional"> conditional{"conditional"};
    OptionSlot<sizeof "hasEvent"> hasEvent{"hasEvent"};
    std::string id;
    // Tells this handler apart from any other, wherever the list has moved it.
    std::uint64_t serial;
};

struct Group {
    std::vector<Handler> handlers;
    // `active` and `idNumber`.
    dyn::BagRef param;
    // How many live handlers carry each id: two may share one.
    std::map<std::string, int, std::less<>> liveIds;
};

struct EventRecord {
    std::string name;
    std::map<std::string, Group, std::less<>> groups;
    // The group names in forwarding order.
    DynValue listName = DynValue::list();
    dyn::BagRef param;
    std::weak_ptr<FrameworkObject> stage;
    FrameworkObject::ListenerId listener = 0;
};

struct GlobalState {
    bool active = true;
    std::uint64_t handlersMade = 0;
    // Deliveries under way (one may run inside another), and the calls of the handlers removed
    // meanwhile: one of them may be running, so they are freed when the outermost one ends.
    int delivering = 0;
    std::vector<DynValue> removedWhileDelivering;
    // Records are never removed before a reset: the stage listeners point at them.
    std::map<std::string, std::unique_ptr<EventRecord>, std::less<>> events;
};

GlobalState& state() {
    static GlobalState global;
    return global;
}

EventRecord* findEvent(std::string_view event) {
    auto found = state().events.find(event);
    return found == state().events.end() ? nullptr : found->second.get();
}

Group* findGroup(EventRecord& record, std::string_view group) {
    auto found = record.groups.find(group);
    return found == record.groups.end() ? nullptr : &found->second;
}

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

Group& createGroup(EventRecord& record, std::string_view name, const DynValue& param) {
    Group& group = record.groups[std::string(name)];
    group.param = optionsOf(param, DynValue::bag({{"active", true}, {"idNumber", 0}}));
    record.listName.asList().push_back(DynValue(name));
    return group;
}

bool matches(const Handler& handler, const DynValue& call, std::string_view id) {
    return (id.empty() || handler.id == id) && (call.isNullish() || handler.call.identical(call));
}

void unmarkLive(Group& group, const std::string& id) {
    auto found = group.liveIds.find(id);
    if (found != group.liveIds.end() && --found->second == 0) {
        group.liveIds.erase(found);
    }
}

// A condition holds when the property `value` of its `target` equals a truthy `state`, or,
// without one, is truthy.
bool conditionHolds(const DynValue& condition) {
    const DynValue property = condition.get("target").get(condition.get("value").text());
    const DynValue conditionState = condition.get("state");
    return conditionState.truthy() ? property.looseEquals(conditionState) : property.truthy();
}

bool conditionsHold(const Handler& handler) {
    const DynValue& conditions = handler.conditional.read(*handler.param);
    if (!conditions.isList()) {
        return true;
    }
    for (const DynValue& condition : conditions.asList()) {
        if (!conditionHolds(condition)) {
            return false;
        }
    }
    return true;
}

// Takes a removed handler's call out of the way: at once, or at the end of the delivery.
void retire(DynValue&& call) {
    if (state().delivering > 0) {
        state().removedWhileDelivering.push_back(std::move(call));
    }
}

// Removes the handlers of `group` that `removing` picks, keeping the order of the others.
template <class Picks> void removeHandlers(Group& group, Picks removing) {
    auto kept = group.handlers.begin();
    for (auto at = group.handlers.begin(); at != group.handlers.end(); ++at) {
        if (removing(*at)) {
            unmarkLive(group, at->id);
            retire(std::move(at->call));
        } else {
            if (kept != at) {
                *kept = std::move(*at);
            }
            ++kept;
        }
    }
    group.handlers.erase(kept, group.handlers.end());
}

// A handler whose failure escaped its call is switched off for good, with a report, so that
// the frames after this one run every other handler; the failure still ends this delivery.
void switchOffFailed(const EventRecord& record, Group& group, std::uint64_t failed) {
    std::string id;
    bool found = false;
    removeHandlers(group, [&](const Handler& handler) {
        if (handler.serial != failed) {
            return false;
        }
        id = handler.id;
        found = true;
        return true;
    });
    if (!found) {
        return;
    }
    std::string groupName;
    for (const auto& [name, candidate] : record.groups) {
        if (&candidate == &group) {
            groupName = name;
        }
    }
    LuMisc::tError(CLASS_NAME, "forward",
                   DynValue::list({"Le gestionnaire «" + id + "» du groupe «" + groupName +
                                       "» de l'événement global " + record.name + " a échoué.",
                                   "Il est retiré de son groupe."}));
}

const dyn::List NO_ARGUMENTS;

struct DeliveryScope {
    DeliveryScope() { ++state().delivering; }
    ~DeliveryScope() {
        if (--state().delivering == 0) {
            state().removedWhileDelivering.clear();
        }
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;
};

// One delivery of a stage event. Groups and handlers are taken by position at the moment
// their turn comes, over the counts read when the delivery and each group's turn begin: a
// handler removed during the delivery makes the one behind it lose this delivery, and
// handlers added land at the end.
void forward(EventRecord& record, const DynValue& data) {
    if (!state().active) {
        return;
    }
    const DeliveryScope delivery;
    const dyn::List& order = record.listName.asList();
    const std::size_t groupCount = order.size();
    for (std::size_t i = 0; i < groupCount && i < order.size(); ++i) {
        Group* group = findGroup(record, order[i].textValue());
        if (!group || !group->param->get("active").truthy()) {
            continue;
        }
        const std::size_t handlerCount = group->handlers.size();
        for (std::size_t j = 0; j < handlerCount && j < group->handlers.size(); ++j) {
            // Not copied: the call may move the handler in the list or remove it, but the
            // delivery keeps every removed call alive until it ends.
            const Handler& handler = group->handlers[j];
            const PropertyBag& options = *handler.param;
            if (!isOn(handler.active.read(options)) || !conditionsHold(handler)) {
                continue;
            }
            const std::uint64_t serial = handler.serial;
            try {
                if (isOn(handler.hasEvent.read(options))) {
                    LuFunction::directCall(handler.call, dyn::List{data});
                } else {
                    LuFunction::directCall(handler.call, NO_ARGUMENTS, NO_ARGUMENTS);
                }
            } catch (...) {
                switchOffFailed(record, *group, serial);
                throw;
            }
        }
    }
}

void subscribe(EventRecord& record, std::string_view event, const DynValue& stage) {
    const dyn::ObjectRef target = stage.isObject() ? stage.objectRef() : nullptr;
    if (!target) {
        return;
    }
    record.stage = target;
    record.listener = target->addListener(
        event, [event = &record](const DynValue& data) { forward(*event, data); });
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
    EventRecord& created = *record;
    state().events.emplace(std::string(event), std::move(record));
    for (std::string_view known : STAGE_EVENTS) {
        if (known == event) {
            subscribe(created, known, stage);
            return;
        }
    }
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
    groupParam.set("idNumber", idNumber + 1);

    target->handlers.push_back(
        {call,
         optionsOf(param, DynValue::bag({{"active", true}, {"conditional", DynValue::list()}})),
         OptionSlot("active"), OptionSlot("conditional"), OptionSlot("hasEvent"), handlerId,
         ++state().handlersMade});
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
    target->param->set("active", active);
    if (position == -1) {
        return;
    }
    const DynValue& order = findEvent(event)->listName;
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
            handler.param->set("active", active);
        }
    }
}

bool LuEvent::isGlobalEvent(std::string_view event, std::string_view id, std::string_view group) {
    EventRecord* record = findEvent(event);
    Group* found = record ? findGroup(*record, group) : nullptr;
    return found && found->liveIds.find(id) != found->liveIds.end();
}

void LuEvent::isActive(bool active) {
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
    for (const Match& match : found) {
        removeGlobalEvent(match.event, match.call, match.id, match.group);
    }
}

void LuEvent::resetGlobalEvents() {
    for (const auto& [name, record] : state().events) {
        if (const dyn::ObjectRef stage = record->stage.lock()) {
            stage->removeListener(name, record->listener);
        }
    }
    state() = GlobalState();
}
