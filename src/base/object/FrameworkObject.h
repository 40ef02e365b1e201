#pragma once

#include "base/object/DynValue.h"
#include "base/object/FunctionValue.h"
#include "base/object/PropertyTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The base of every object of the framework, the platform and the application that travels as
// a value: a kind name, properties by name, an optional `param` bag, public operations by name,
// display children for the walkers, and listeners by event name.
class FrameworkObject : public std::enable_shared_from_this<FrameworkObject> {
public:
    using Listener = std::function<void(const DynValue& event)>;
    using ListenerId = std::uint64_t;

    virtual ~FrameworkObject() = default;

    // The class name without its path, as LuMisc::typeOf gives it ("LuFunction", "PlaLayer").
    virtual std::string_view kindName() const = 0;
    // The text form joined into messages and traces: "[object " + the kind name + "]", unless
    // the class gives a more telling one.
    virtual std::string textForm() const;

    // What the class offers by name (typed properties and operations), looked up before the
    // dynamic properties; none in the base.
    virtual const MemberTable& members() const;

    // Properties by name: those of members() (a read-only one refuses a write with a report),
    // then the `param` bag, then any property the object was given.
    virtual DynValue getProperty(std::string_view name) const;
    virtual void setProperty(std::string_view name, const DynValue& value);
    virtual bool hasProperty(std::string_view name) const;
    // The names of the properties set through the base (not the typed fields).
    const PropertyBag& ownProperties() const { return properties_; }

    // The `param` bag of the objects that carry one, null for the others.
    const dyn::BagRef& param() const { return param_; }

    // The public operation `name`, bound to this object, or null when there is none: one of
    // members(), else a function-valued property.
    virtual dyn::FunctionRef operation(std::string_view name);

    // Display children, for the walkers; plain objects have none.
    virtual std::size_t numChildren() const { return 0; }
    virtual dyn::ObjectRef childAt(std::size_t index) const;
    virtual bool isVectorShape() const { return false; }

    // Listeners by event name. A listener added during a dispatch first hears the next event;
    // one removed during a dispatch is not called after its removal.
    ListenerId addListener(std::string_view type, Listener listener);
    bool removeListener(std::string_view type, ListenerId id);
    bool hasListener(std::string_view type) const;
    void dispatch(std::string_view type, const DynValue& event);

protected:
    // For the classes that carry a `param` bag: created empty, never replaced.
    void enableParam();

private:
    struct ListenerEntry {
        ListenerId id;
        Listener call;
    };
    struct ListenerGroup {
        std::string type;
        std::vector<ListenerEntry> entries;
    };
    // Whether `name` is that of the `param` bag, and the object has one.
    bool isParam(std::string_view name) const;
    ListenerGroup* findGroup(std::string_view type);
    void compactListeners();

    PropertyBag properties_;
    dyn::BagRef param_;
    std::vector<ListenerGroup> listeners_;
    ListenerId nextListenerId_ = 1;
    int dispatchDepth_ = 0;
    bool listenersRemoved_ = false;
};

// A framework object of a given kind with only dynamic properties: events, stand-ins for
// display elements before they exist, and objects of tests.
class PlainObject : public FrameworkObject {
public:
    explicit PlainObject(std::string kind = "PlainObject", bool withParam = false);
    std::string_view kindName() const override { return kind_; }

private:
    std::string kind_;
};
