#pragma once

#include "vexa/lumo/core/object/DynValue.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace display {

class DisplayObject;

// The named properties of one display class, read and written through getProperty and
// setProperty (transitions move elements by property name). A table falls back to the table
// of the base class for the names it lacks.
class DisplayPropertyTable {
public:
    using Getter = DynValue (*)(const DisplayObject&);
    using Setter = void (*)(DisplayObject&, const DynValue&);
    struct Entry {
        std::string_view name;
        Getter get;
        Setter set; // null for a read-only property
    };

    DisplayPropertyTable(const DisplayPropertyTable* base, std::initializer_list<Entry> entries)
        : base_(base), entries_(entries) {}

    const Entry* find(std::string_view name) const {
        for (const Entry& entry : entries_) {
            if (entry.name == name) {
                return &entry;
            }
        }
        return base_ ? base_->find(name) : nullptr;
    }

private:
    const DisplayPropertyTable* base_;
    std::vector<Entry> entries_;
};

namespace property_detail {

template <class G> struct GetterTraits;
template <class C, class R> struct GetterTraits<R (C::*)() const> {
    using Owner = C;
    using Value = std::remove_cvref_t<R>;
};

template <class V> V fromDynValue(const DynValue& value) {
    if constexpr (std::is_same_v<V, bool>) {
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
        return value.toNumber();
    }
}

} // namespace property_detail

// An entry reading through `Get` (a const member function) and writing through `Set` (a member
// function taking the value), or read-only when `Set` is nullptr.
template <auto Get, auto Set = nullptr>
DisplayPropertyTable::Entry displayProperty(std::string_view name) {
    using Traits = property_detail::GetterTraits<decltype(Get)>;
    using Owner = typename Traits::Owner;
    using Value = typename Traits::Value;
    DisplayPropertyTable::Getter get = [](const DisplayObject& object) {
        return DynValue((static_cast<const Owner&>(object).*Get)());
    };
    DisplayPropertyTable::Setter set = nullptr;
    if constexpr (!std::is_null_pointer_v<decltype(Set)>) {
        set = [](DisplayObject& object, const DynValue& value) {
            (static_cast<Owner&>(object).*Set)(property_detail::fromDynValue<Value>(value));
        };
    }
    return {name, get, set};
}

} // namespace display
