#pragma once

// The global events' records, shared by their operations and their delivery.

#include "base/object/DynValue.h"
#include "base/object/FrameworkObject.h"
#include "base/object/PropertyBag.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lu_event_global {

constexpr std::string_view CLASS_NAME = "LuEvent";

inline const DynValue ABSENT;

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
inline bool isOn(const DynValue& option) {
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

inline GlobalState& state() {
    static GlobalState global;
    return global;
}

inline EventRecord* findEvent(std::string_view event) {
    auto found = state().events.find(event);
    return found == state().events.end() ? nullptr : found->second.get();
}

inline Group* findGroup(EventRecord& record, std::string_view group) {
    auto found = record.groups.find(group);
    return found == record.groups.end() ? nullptr : &found->second;
}

inline void unmarkLive(Group& group, const std::string& id) {
    auto found = group.liveIds.find(id);
    if (found != group.liveIds.end() && --found->second == 0) {
        group.liveIds.erase(found);
    }
}

// Takes a removed handler's call out of the way: at once, or at the end of the delivery.
inline void retire(DynValue&& call) {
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

// Feeds the global event of `record` from the stage's event of the same name.
void subscribe(EventRecord& record, std::string_view event, const DynValue& stage);

} // namespace lu_event_global
