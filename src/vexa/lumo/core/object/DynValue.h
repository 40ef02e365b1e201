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
struct FunctionValue;

using List = std::vector<DynValue>;
using ListRef = std::shared_ptr<List>;
using FunctionRef = std::shared_ptr<FunctionValue>;
using ObjectRef = std::shared_ptr<FrameworkObject>;

class PropertyBag;
using BagRef = std::shared_ptr<PropertyBag>;

// The kinds a value can hold; the names callers see are LuMisc::typeOf's.
enum class DynKind : std::uint8_t { Undefined, Null, Boolean, Number, Text, List, Bag, Function, Object };

struct Null {};

// The dynamic value every framework interface passes. Lists, bags, functions and objects are
// shared references: copying a value copies the reference, and they compare by identity.
class DynValue {
public:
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
    DynValue(ListRef list);
    DynValue(BagRef bag);
    DynValue(FunctionRef function);
    DynValue(ObjectRef object);
    template <class T>
        requires std::is_base_of_v<FrameworkObject, T>
    DynValue(std::shared_ptr<T> object) : DynValue(ObjectRef(std::move(object))) {}

    static DynValue null() { return DynValue(Null{}); }
    static DynValue list(List elements = {});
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
    const ListRef& listRef() const { return std::get<ListRef>(data_); }
    const BagRef& bagRef() const { return std::get<BagRef>(data_); }
    const FunctionRef& functionRef() const { return std::get<FunctionRef>(data_); }
    const ObjectRef& objectRef() const { return std::get<ObjectRef>(data_); }
    List& asList() const { return *listRef(); }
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
    std::variant<std::monostate, Null, bool, double, std::string, ListRef, BagRef, FunctionRef,
                 ObjectRef>
        data_;
};

// A map from text keys to values. Its iteration order is not part of any contract (it is the
// order of insertion). The entries sit in one vector, searched in turn while the bag is small
// and through a hash index beyond: most bags hold a handful of entries, and a vector costs one
// allocation where a node map costs one per entry. Like any vector, it moves its entries when
// it grows or loses one: a reference to a value, or an iterator, holds only until the next
// insertion or removal. Keys must not be changed through an iterator.
class PropertyBag {
public:
    using Entry = std::pair<std::string, DynValue>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    PropertyBag() = default;
    PropertyBag(std::initializer_list<std::pair<const std::string, DynValue>> entries);

    bool has(std::string_view key) const { return positionOf(key) != entries_.size(); }
    // The value under `key`, undefined when absent.
    const DynValue& get(std::string_view key) const;
    DynValue& operator[](std::string_view key);
    void set(std::string_view key, DynValue value);
    bool remove(std::string_view key);
    std::size_t size() const { return entries_.size(); }
    // Room for `count` entries, so that filling a bag of known size grows it once.
    void reserve(std::size_t count) { entries_.reserve(count); }
    bool empty() const { return entries_.empty(); }
    void clear();

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    // The position of `key` in the entries, or their count when absent.
    std::size_t positionOf(std::string_view key) const;
    // Appends an entry known to be absent and keeps the index up to date.
    DynValue& append(std::string_view key, DynValue&& value);
    void indexPosition(std::size_t position);
    void rebuildIndex();

    std::vector<Entry> entries_;
    // Open addressing over the entries, positions plus one (0: a free slot); empty while the
    // bag is small enough to search in turn.
    std::vector<std::uint32_t> index_;
};

// The ECMAScript number-to-text rule: shortest round trip, exponent from 1e21 and below 1e-6.
std::string numberToText(double value);
// The ECMAScript text-to-number rule: trimmed, empty is 0, decimal, Infinity or 0x hexadecimal.
double textToNumber(std::string_view text);
