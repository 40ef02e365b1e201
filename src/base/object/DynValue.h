#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class DynValue;
class FrameworkObject;
class PropertyBag;
struct FunctionValue;

// The shared references a value holds.
namespace dyn {
using List = std::vector<DynValue>;
using ListRef = std::shared_ptr<List>;
using BagRef = std::shared_ptr<PropertyBag>;
using FunctionRef = std::shared_ptr<FunctionValue>;
using ObjectRef = std::shared_ptr<FrameworkObject>;
} // namespace dyn

// The kinds a value can hold; the names callers see are LuMisc::typeOf's.
enum class DynKind : std::uint8_t {
    Undefined,
    Null,
    Boolean,
    Number,
    Text,
    List,
    Bag,
    Function,
    Object
};

// The dynamic value every framework interface passes. Lists, bags, functions and objects are
// shared references: copying a value copies the reference, and they compare by identity.
class DynValue {
public:
    // The null value's tag.
    struct Null {};

    DynValue() = default;
    DynValue(Null) : data_(Null{}) {}
    DynValue(std::nullptr_t) : data_(Null{}) {}
    DynValue(bool value) : data_(value) {}
    DynValue(double value) : data_(value) {}
    DynValue(int value) : data_(static_cast<double>(value)) {}
    DynValue(long value) : data_(static_cast<double>(value)) {}
    DynValue(long long value) : data_(static_cast<double>(value)) {}
    DynValue(unsigned value) : data_(static_cast<double>(value)) {}
    DynValue(unsigned long value) : data_(static_cast<double>(value)) {}
    DynValue(unsigned long long value) : data_(static_cast<double>(value)) {}
    DynValue(const char* text) : data_(std::string(text)) {}
    DynValue(std::string text) : data_(std::move(text)) {}
    DynValue(std::string_view text) : data_(std::string(text)) {}
    DynValue(dyn::ListRef list);
    DynValue(dyn::BagRef bag);
    DynValue(dyn::FunctionRef function);
    DynValue(dyn::ObjectRef object);
    template <class T>
    requires std::is_base_of_v<FrameworkObject, T> DynValue(std::shared_ptr<T> object)
        : DynValue(dyn::ObjectRef(std::move(object))) {}

    static DynValue null() { return DynValue(Null{}); }
    static DynValue list(dyn::List elements = {});
    static DynValue list(std::initializer_list<DynValue> elements);
    static DynValue bag();
    static DynValue bag(PropertyBag entries);
    static DynValue bag(std::initializer_list<std::pair<const std::string, DynValue>> entries);

    DynKind kind() const { return static_cast<DynKind>(data_.index()); }
    bool isUndefined() const { return kind() == DynKind::Undefined; }
    bool isNull() const { return kind() == DynKind::Null; }
    bool isNullish() const { return isUndefined() || isNull(); }
    bool isBoolean() const { return kind() == DynKind::Boolean; }
    bool isNumber() const { return kind() == DynKind::Number; }
    bool isText() const { return kind() == DynKind::Text; }
    bool isList() const { return kind() == DynKind::List; }
    bool isBag() const { return kind() == DynKind::Bag; }
    bool isFunction() const { return kind() == DynKind::Function; }
    bool isObject() const { return kind() == DynKind::Object; }

    // Direct access; each requires the matching kind.
    bool boolean() const { return std::get<bool>(data_); }
    double number() const { return std::get<double>(data_); }
    const std::string& textValue() const { return std::get<std::string>(data_); }
    const dyn::ListRef& listRef() const { return std::get<dyn::ListRef>(data_); }
    const dyn::BagRef& bagRef() const { return std::get<dyn::BagRef>(data_); }
    const dyn::FunctionRef& functionRef() const { return std::get<dyn::FunctionRef>(data_); }
    const dyn::ObjectRef& objectRef() const { return std::get<dyn::ObjectRef>(data_); }
    dyn::List& asList() const { return *listRef(); }
    PropertyBag& asBag() const { return *bagRef(); }

    // The object as class T, or null when the value is no such object.
    template <class T> std::shared_ptr<T> as() const {
        return isObject() ? std::dynamic_pointer_cast<T>(objectRef()) : nullptr;
    }

    // Undefined, null, false, 0, NaN and the empty text are falsy.
    bool truthy() const;
    explicit operator bool() const { return truthy(); }
    // The text form joined into messages, traces and keys.
    std::string text() const;
    // The text-to-number rule for texts; booleans as 1 or 0; null as 0; the rest NaN.
    double toNumber() const;

    // A property of a bag or a framework object, undefined for anything else.
    DynValue get(std::string_view key) const;

    bool looseEquals(const DynValue& other) const;
    bool identical(const DynValue& other) const;

private:
    std::variant<std::monostate, Null, bool, double, std::string, dyn::ListRef, dyn::BagRef,
                 dyn::FunctionRef, dyn::ObjectRef>
        data_;
};

// Every user of values reaches bags through them.
#include "base/object/PropertyBag.h"
