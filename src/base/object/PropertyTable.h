#pragma once

#include "base/object/DynValue.h"
#include "base/object/FunctionValue.h"
#include "base/object/NameIndex.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class FrameworkObject;

// What a class offers by name: properties, each read through a getter and, unless read-only,
// written through a setter, and public operations. FrameworkObject looks names up here before
// its dynamic properties; a table falls back to the table of the base class for the names it
// lacks. Build one with PropertyTable<T>.
class MemberTable {
public:
    using Getter = std::function<DynValue(const FrameworkObject&)>;
    using Setter = std::function<void(FrameworkObject&, const DynValue&)>;
    using Body = std::function<DynValue(FrameworkObject&, const dyn::List&)>;

    struct Property {
        std::string name;
        Getter get;
        Setter set; // empty for a read-only property
    };
    struct Operation {
        std::string name;
        int declared;
        int required;
        Body body;
    };

    explicit MemberTable(const MemberTable* base) : base_(base) {}

    const Property* findProperty(std::string_view name) const;
    const Operation* findOperation(std::string_view name) const;

    // The one rule for writes by name: a read-only property refuses the write with a report and
    // stores nothing. False when the table has no property of that name.
    bool write(FrameworkObject& object, std::string_view name, const DynValue& value) const;
    // The operation `name` bound to `object`, or null when the table has none of that name.
    dyn::FunctionRef bind(FrameworkObject& object, std::string_view name) const;

protected:
    void add(Property property);
    void add(Operation operation);

private:
    // The entry of that name in `table` or in the first of its bases that has one.
    template <class Entry>
    static const Entry* find(const MemberTable* table, std::vector<Entry> MemberTable::*entries,
                             NameIndex MemberTable::*index, std::string_view name);

    std::vector<Property> properties_;
    NameIndex propertyIndex_;
    std::vector<Operation> operations_;
    NameIndex operationIndex_;
    const MemberTable* base_;
};

// The report of a refused write, to the debug log: "Propriété en lecture seule : Kind.name".
void reportReadOnlyWrite(const FrameworkObject& object, std::string_view name);

namespace property_detail {

template <class G> struct GetterTraits;
template <class C, class R> struct GetterTraits<R (C::*)() const> {
    using Owner = C;
    using Value = std::remove_cvref_t<R>;
};

template <class V> V fromDynValue(const DynValue& value) {
    if constexpr (std::is_same_v<V, DynValue>) {
        return value;
    } else if constexpr (std::is_same_v<V, bool>) {
        return value.truthy();
    } else if constexpr (std::is_same_v<V, std::string>) {
        return value.text();
    } else if constexpr (std::is_same_v<V, std::uint32_t>) {
        // Colours wrap as 32-bit integers do; NaN and infinities give 0.
        const double number = value.toNumber();
        if (!std::isfinite(number)) {
            return 0;
        }
        return static_cast<std::uint32_t>(
            static_cast<std::int64_t>(std::trunc(std::fmod(number, 4294967296.0))));
    } else {
        return static_cast<V>(value.toNumber());
    }
}

} // namespace property_detail

// The member table of class T, built by chained calls in a function-local static:
//
//     static const PropertyTable<Thing> table = PropertyTable<Thing>(&Base::members())
//         .member<&Thing::x, &Thing::setX>("x")
//         .readOnly("id", [](const Thing& thing) { return thing.id_; })
//         .operation("play", [](Thing& thing, DynValue speed) { thing.play(speed); });
template <class T> class PropertyTable : public MemberTable {
public:
    explicit PropertyTable(const MemberTable* base = nullptr) : MemberTable(base) {}

    // A property read through the const member function `Get` and written through the member
    // function `Set` (the value converted to its parameter type), or read-only without `Set`.
    template <auto Get, auto Set = nullptr> PropertyTable& member(std::string name) {
        using Value = typename property_detail::GetterTraits<decltype(Get)>::Value;
        Getter get = [](const FrameworkObject& object) { return DynValue((self(object).*Get)()); };
        Setter set;
        if constexpr (!std::is_null_pointer_v<decltype(Set)>) {
            set = [](FrameworkObject& object, const DynValue& value) {
                (self(object).*Set)(property_detail::fromDynValue<Value>(value));
            };
        }
        add(Property{std::move(name), std::move(get), std::move(set)});
        return *this;
    }

    // A read-only property given by `get(const T&)`.
    template <class G> PropertyTable& readOnly(std::string name, G get) {
        add(Property{std::move(name),
                     [get = std::move(get)](const FrameworkObject& object) {
                         return DynValue(get(self(object)));
                     },
                     {}});
        return *this;
    }

    // A property read by `get(const T&)` and written by `set(T&, const DynValue&)`.
    template <class G, class S> PropertyTable& property(std::string name, G get, S set) {
        add(Property{std::move(name),
                     [get = std::move(get)](const FrameworkObject& object) {
                         return DynValue(get(self(object)));
                     },
                     [set = std::move(set)](FrameworkObject& object, const DynValue& value) {
                         set(self(object), value);
                     }});
        return *this;
    }

    // An operation from a lambda `(T&, DynValue...)`; its DynValue parameters are the declared
    // ones, of which the first `required` (all by default) must be given.
    template <class F> PropertyTable& operation(std::string name, F f, int required = -1) {
        constexpr int declared = function_detail::Arity<F>::value - 1;
        Body body = [f = std::move(f)](FrameworkObject& object,
                                       const dyn::List& arguments) mutable {
            auto bound = [&](auto... rest) { return f(self(object), rest...); };
            return function_detail::invoke(bound, arguments, std::make_index_sequence<declared>{});
        };
        add(Operation{std::move(name), declared, required < 0 ? declared : required,
                      std::move(body)});
        return *this;
    }

private:
    static const T& self(const FrameworkObject& object) { return static_cast<const T&>(object); }
    static T& self(FrameworkObject& object) { return static_cast<T&>(object); }
};
