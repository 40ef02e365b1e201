#include "vexa/lumo/core/LuEvent.h"
#include "vexa/lumo/core/LuFunction.h"
#include "vexa/lumo/core/LuString.h"
#include "base/object/StaticReset.h"

#include <limits>
#include <map>
#include <memory>

namespace {

const StaticReset::Registration forgetsTheTimedCalls(&LuFunction::resetTimedCalls);

constexpr std::string_view FRAME_EVENT = "enterFrame";

// The state of one frame-timed call: the frames still to wait, or the awaited values of an
// element. One table for every group: a call scheduled under an id replaces the record of
// that id wherever its handler runs.
struct TimedRecord {
    double frames = std::numeric_limits<double>::quiet_NaN();
    DynValue element;
    DynValue value;
};
using RecordRef = std::shared_ptr<TimedRecord>;

std::map<std::string, RecordRef, std::less<>>& records() {
    static std::map<std::string, RecordRef, std::less<>> table;
    return table;
}

RecordRef recordOf(std::string_view id) {
    auto found = records().find(id);
    return found == records().end() ? nullptr : found->second;
}

// A given id is kept as it is; otherwise "timeCall" and a key no live record carries.
std::string timedId(std::string_view id) {
    if (!id.empty()) {
        return std::string(id);
    }
    std::string chosen;
    do {
        chosen = "timeCall" + LuString::getRandomKey();
    } while (records().contains(chosen));
    return chosen;
}

// Stores the record and adds its frame handler, after cancelling a handler pending under the
// same id in the group (its call never runs). Each visit finds the record of the id, which may
// be a later one of another group; without one the handler does nothing.
template <class Visit>
void schedule(std::string_view id, std::string_view group, RecordRef record, Visit visit) {
    const std::string scheduled = timedId(id);
    records()[scheduled] = std::move(record);
    if (LuEvent::isGlobalEvent(FRAME_EVENT, scheduled, group)) {
        LuEvent::removeGlobalEvent(FRAME_EVENT, {}, scheduled, group);
    }
    dyn::FunctionRef handler =
        makeFunction([visit = std::move(visit), id = scheduled, group = std::string(group)]() {
            if (const RecordRef current = recordOf(id)) {
                visit(current, id, group);
            }
        });
    LuEvent::addGlobalEvent(DynValue(handler), FRAME_EVENT, group, scheduled);
}

// Removes the handler and clears the record, so that the call may schedule again.
void finish(const std::string& id, const std::string& group) {
    LuEvent::removeGlobalEvent(FRAME_EVENT, {}, id, group);
    records().erase(id);
}

// True, once the handler is gone, when no frame was left to wait; else one frame less.
bool countDown(TimedRecord& record, const std::string& id, const std::string& group) {
    if (record.frames == 0) {
        finish(id, group);
        return true;
    }
    record.frames -= 1;
    return false;
}

RecordRef framesRecord(double frames) {
    auto record = std::make_shared<TimedRecord>();
    record->frames = frames;
    return record;
}

// One awaited value: a list ["not", v] awaits anything but v, another list nothing, "*" any
// value but null and undefined, anything else an equal value.
bool awaitedValueHolds(const DynValue& property, const DynValue& awaited) {
    if (awaited.isList()) {
        const dyn::List& list = awaited.asList();
        const bool negated = !list.empty() && list[0].isText() && list[0].textValue() == "not";
        return !negated || !property.looseEquals(list.size() > 1 ? list[1] : DynValue());
    }
    if (awaited.isText() && awaited.textValue() == "*") {
        return !property.isNullish();
    }
    return property.looseEquals(awaited);
}

bool awaitedValuesHold(const DynValue& element, const DynValue& value) {
    if (!value.isBag()) {
        return true;
    }
    for (const auto& [key, awaited] : value.asBag()) {
        if (!awaitedValueHolds(element.get(key), awaited)) {
            return false;
        }
    }
    return true;
}

} // namespace

void LuFunction::timeCall(const DynValue& call, double frames, std::string_view id,
                          std::string_view group) {
    schedule(
        id, group, framesRecord(frames),
        [call](const RecordRef& record, const std::string& key, const std::string& handlerGroup) {
            if (countDown(*record, key, handlerGroup)) {
                directCall(call);
            }
        });
}

void LuFunction::instantCall(const DynValue& call, double frames, std::string_view id,
                             std::string_view group) {
    schedule(
        id, group, framesRecord(frames),
        [call](const RecordRef& record, const std::string& key, const std::string& handlerGroup) {
            directCall(call);
            // Unless the call scheduled again under this id.
            if (recordOf(key) == record) {
                countDown(*record, key, handlerGroup);
            }
        });
}

void LuFunction::checkCall(const DynValue& call, const DynValue& element, const DynValue& value,
                           std::string_view id, std::string_view group) {
    auto record = std::make_shared<TimedRecord>();
    record->element = element;
    record->value = value;
    schedule(
        id, group, std::move(record),
        [call](const RecordRef& record, const std::string& key, const std::string& handlerGroup) {
            if (awaitedValuesHold(record->element, record->value)) {
                finish(key, handlerGroup);
                directCall(call);
            }
        });
}

void LuFunction::resetTimedCalls() {
    records().clear();
}
