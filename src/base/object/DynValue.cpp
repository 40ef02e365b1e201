/*
 * Builds dynamic values and reads them by loose scripting rules: as a truth, a text, a number, a
 * holder of properties or one side of a comparison. The kind is the index of the alternative held,
 * so each switch picks the accessor that fits it. The conversions build on each other: loose
 * equality compares numbers, a list's number is read from its text, and that text joins the texts
 * of its elements.
 */
#include "base/object/DynValue.h"

#include "base/object/FrameworkObject.h"
#include "base/object/NumberText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

// A null reference becomes the null value, so that a value built here as a list has a list for
// asList to dereference. The member is tested because the move has already emptied the parameter.
// The three constructors below do the same.
DynValue::DynValue(dyn::ListRef list) : data_(std::move(list)) {
    if (!std::get<dyn::ListRef>(data_)) {
        data_ = Null{};
    }
}

DynValue::DynValue(dyn::BagRef bag) : data_(std::move(bag)) {
    if (!std::get<dyn::BagRef>(data_)) {
        data_ = Null{};
    }
}

DynValue::DynValue(dyn::FunctionRef function) : data_(std::move(function)) {
    if (!std::get<dyn::FunctionRef>(data_)) {
        data_ = Null{};
    }
}

DynValue::DynValue(dyn::ObjectRef object) : data_(std::move(object)) {
    if (!std::get<dyn::ObjectRef>(data_)) {
        data_ = Null{};
    }
}

DynValue DynValue::list(dyn::List elements) {
    return DynValue(std::make_shared<dyn::List>(std::move(elements)));
}

DynValue DynValue::list(std::initializer_list<DynValue> elements) {
    return DynValue(std::make_shared<dyn::List>(elements));
}

DynValue DynValue::bag() {
    return DynValue(std::make_shared<PropertyBag>());
}

DynValue DynValue::bag(PropertyBag entries) {
    return DynValue(std::make_shared<PropertyBag>(std::move(entries)));
}

DynValue DynValue::bag(std::initializer_list<std::pair<const std::string, DynValue>> entries) {
    return DynValue(std::make_shared<PropertyBag>(entries));
}

bool DynValue::truthy() const {
    switch (kind()) {
    case DynKind::Undefined:
    case DynKind::Null:
        return false;
    case DynKind::Boolean:
        return boolean();
    case DynKind::Number:
        // NaN counts as different from 0, so it needs its own test to be falsy.
        return number() != 0 && !std::isnan(number());
    case DynKind::Text:
        return !textValue().empty();
    default:
        // Even an empty list or bag is truthy.
        return true;
    }
}

std::string DynValue::text() const {
    switch (kind()) {
    case DynKind::Undefined:
        return "undefined";
    case DynKind::Null:
        return "null";
    case DynKind::Boolean:
        return boolean() ? "true" : "false";
    case DynKind::Number:
        return numberToText(number());
    case DynKind::Text:
        return textValue();
    case DynKind::List: {
        // The lists being joined: a list met again inside itself joins as the empty text
        // instead of recursing forever.
        thread_local std::vector<const dyn::List*> joining;
        const dyn::List* self = &asList();
        if (std::find(joining.begin(), joining.end(), self) != joining.end()) {
            return {};
        }
        // For a list a = [1, a, 2] the inner a gives the empty text, so the result is "1,,2". The
        // pop below lets a list that merely occurs twice side by side be written in full both
        // times.
        joining.push_back(self);
        std::string joined;
        bool first = true;
        for (const DynValue& element : *self) {
            if (!first) {
                joined += ',';
            }
            first = false;
            joined += element.text();
        }
        joining.pop_back();
        return joined;
    }
    case DynKind::Bag:
        return "[object Object]";
    case DynKind::Function:
        return "[object Function]";
    case DynKind::Object:
        return objectRef()->textForm();
    }
    return {};
}

double DynValue::toNumber() const {
    switch (kind()) {
    case DynKind::Null:
        return 0;
    case DynKind::Boolean:
        return boolean() ? 1 : 0;
    case DynKind::Number:
        return number();
    case DynKind::Text:
        return textToNumber(textValue());
    case DynKind::List:
        // A list reads as its text form: [] is 0, [5] is 5, anything longer is NaN.
        return textToNumber(text());
    // Undefined lands here: it reads as NaN where null reads as 0.
    default:
        return std::numeric_limits<double>::quiet_NaN();
    }
}

DynValue DynValue::get(std::string_view key) const {
    if (isBag()) {
        return asBag().get(key);
    }
    if (isObject()) {
        return objectRef()->getProperty(key);
    }
    return {};
}

bool DynValue::identical(const DynValue& other) const {
    if (kind() != other.kind()) {
        return false;
    }
    switch (kind()) {
    case DynKind::Undefined:
    case DynKind::Null:
        return true;
    case DynKind::Boolean:
        return boolean() == other.boolean();
    case DynKind::Number:
        // NaN is not identical to itself, while 0 and -0 are identical.
        return number() == other.number();
    case DynKind::Text:
        return textValue() == other.textValue();
    case DynKind::List:
        // Compares the references: two lists with equal elements are still different lists.
        return listRef() == other.listRef();
    case DynKind::Bag:
        return bagRef() == other.bagRef();
    case DynKind::Function:
        return functionRef() == other.functionRef();
    case DynKind::Object:
        return objectRef() == other.objectRef();
    }
    return false;
}

bool DynValue::looseEquals(const DynValue& other) const {
    if (kind() == other.kind()) {
        return identical(other);
    }
    // Null and undefined equal each other and nothing else: null is not equal to 0, although its
    // toNumber is 0.
    if (isNullish() || other.isNullish()) {
        return isNullish() && other.isNullish();
    }
    auto isScalar = [](const DynValue& value) {
        return value.isNumber() || value.isText() || value.isBoolean();
    };
    // Scalars of different kinds meet as numbers: true equals "1", and "" equals 0, but "true"
    // becomes NaN and so differs from true. A list is no scalar, so [5] differs from 5.
    if (isScalar(*this) && isScalar(other)) {
        return toNumber() == other.toNumber();
    }
    return false;
}
