/*
 * Gives objects their properties by name and their listeners by event. A name is looked up in the
 * class's member table, then as the param bag, then among the dynamic properties, and reads,
 * writes and existence tests keep that order. Listeners may add or remove others, or dispatch
 * again, while an event is being delivered: removal then only empties an entry, and the outermost
 * dispatch erases the emptied ones when it ends.
 */
#include "base/object/FrameworkObject.h"

#include <algorithm>

namespace {
constexpr std::string_view PARAM = "param";
} // namespace

std::string FrameworkObject::textForm() const {
    return "[object " + std::string(kindName()) + "]";
}

const MemberTable& FrameworkObject::members() const {
    static const MemberTable none(nullptr);
    return none;
}

DynValue FrameworkObject::getProperty(std::string_view name) const {
    if (const MemberTable::Property* property = members().findProperty(name)) {
        return property->get(*this);
    }
    if (isParam(name)) {
        return DynValue(param_);
    }
    return properties_.get(name);
}

void FrameworkObject::setProperty(std::string_view name, const DynValue& value) {
    // The table and param come first here as in getProperty; a dynamic entry stored under one of
    // their names could not be read back.
    if (members().write(*this, name, value)) {
        return;
    }
    if (isParam(name)) {
        reportReadOnlyWrite(*this, name); // created once, never replaced
        return;
    }
    properties_.set(name, value);
}

bool FrameworkObject::hasProperty(std::string_view name) const {
    return members().findProperty(name) || isParam(name) || properties_.has(name);
}

bool FrameworkObject::isParam(std::string_view name) const {
    // An object without the bag may use this name for an ordinary dynamic property.
    return param_ && name == PARAM;
}

dyn::FunctionRef FrameworkObject::operation(std::string_view name) {
    if (dyn::FunctionRef bound = members().bind(*this, name)) {
        return bound;
    }
    const DynValue& value = properties_.get(name);
    return value.isFunction() ? value.functionRef() : nullptr;
}

dyn::ObjectRef FrameworkObject::childAt(std::size_t) const {
    return nullptr;
}

void FrameworkObject::enableParam() {
    // A second call keeps the existing bag, so references already handed out stay valid.
    if (!param_) {
        param_ = std::make_shared<PropertyBag>();
    }
}

// The pointer returned leads into listeners_ and holds only until a group is added.
FrameworkObject::ListenerGroup* FrameworkObject::findGroup(std::string_view type) {
    for (ListenerGroup& group : listeners_) {
        if (group.type == type) {
            return &group;
        }
    }
    return nullptr;
}

FrameworkObject::ListenerId FrameworkObject::addListener(std::string_view type, Listener listener) {
    ListenerGroup* group = findGroup(type);
    if (!group) {
        group = &listeners_.emplace_back(ListenerGroup{std::string(type), {}});
    }
    // Ids run across all event types of the object, but removal needs the type too, as it searches
    // only that group.
    const ListenerId id = nextListenerId_++;
    group->entries.push_back({id, std::move(listener)});
    return id;
}

bool FrameworkObject::removeListener(std::string_view type, ListenerId id) {
    ListenerGroup* group = findGroup(type);
    if (!group) {
        return false;
    }
    for (ListenerEntry& entry : group->entries) {
        // An emptied entry no longer matches, so a second removal of the same id returns false.
        if (entry.id == id && entry.call) {
            // Emptied now, erased once no dispatch walks the list any more.
            entry.call = nullptr;
            listenersRemoved_ = true;
            // Erasing during a dispatch would shift the entries: if the first of three listeners
            // removed itself, the second would slide to index 0 and the loop would go on with the
            // third.
            if (dispatchDepth_ == 0) {
                compactListeners();
            }
            return true;
        }
    }
    return false;
}

bool FrameworkObject::hasListener(std::string_view type) const {
    for (const ListenerGroup& group : listeners_) {
        if (group.type == type) {
            return std::any_of(group.entries.begin(), group.entries.end(),
                               [](const ListenerEntry& entry) { return bool(entry.call); });
        }
    }
    return false;
}

void FrameworkObject::dispatch(std::string_view type, const DynValue& event) {
    ListenerGroup* group = findGroup(type);
    if (!group) {
        return;
    }
    // Keep this object alive while its listeners run: one of them may drop the last reference.
    std::shared_ptr<FrameworkObject> keepAlive = weak_from_this().lock();
    // Declared after keepAlive and so destroyed before it, while the object still exists. Its
    // destructor also runs when a listener throws, which keeps the depth right.
    struct DepthGuard {
        FrameworkObject& self;
        explicit DepthGuard(FrameworkObject& object) : self(object) { ++self.dispatchDepth_; }
        ~DepthGuard() {
            if (--self.dispatchDepth_ == 0 && self.listenersRemoved_) {
                self.compactListeners();
            }
        }
    } guard(*this);
    // The count is fixed beforehand: with two listeners, a third added by the first lies at index
    // 2 and waits for the next event.
    const std::size_t count = group->entries.size();
    const std::string groupType = group->type;
    for (std::size_t index = 0; index < count; ++index) {
        // Listeners may add groups, which moves them: find ours again each time.
        ListenerGroup* current = findGroup(groupType);
        if (!current || index >= current->entries.size()) {
            break;
        }
        // Called through a copy, since the listener may remove itself or make the entries move
        // while it runs.
        Listener call = current->entries[index].call;
        if (call) {
            call(event);
        }
    }
}

void FrameworkObject::compactListeners() {
    for (ListenerGroup& group : listeners_) {
        std::erase_if(group.entries, [](const ListenerEntry& entry) { return !entry.call; });
    }
    listenersRemoved_ = false;
}

PlainObject::PlainObject(std::string kind, bool withParam) : kind_(std::move(kind)) {
    if (withParam) {
        enableParam();
    }
}
