#include "vexa/lumo/core/LuEventGlobalRecords.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuMisc.h"

namespace lu_event_global {

namespace {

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

} // namespace

void subscribe(EventRecord& record, std::string_view event, const DynValue& stage) {
    const dyn::ObjectRef target = stage.isObject() ? stage.objectRef() : nullptr;
    if (!target) {
        return;
    }
    record.stage = target;
    record.listener = target->addListener(
        event, [event = &record](const DynValue& data) { forward(*event, data); });
}

} // namespace lu_event_global
