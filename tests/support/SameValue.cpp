/*
 * Walks two values together and stops at the first difference, which it writes as a path, what was
 * found and what was expected. The recursion extends the path at each level, so a mismatch deep
 * inside reads like "value.items[2]: 3 instead of 4".
 */
#include "support/SameValue.h"

#include <cmath>
#include <string>

namespace {

// Lists and bags are named by size alone, which keeps messages short; quotes tell the text "1"
// from the number 1.
std::string describe(const DynValue& value) {
    if (value.isText()) {
        return "\"" + value.textValue() + "\"";
    }
    if (value.isList()) {
        return "list of " + std::to_string(value.asList().size());
    }
    if (value.isBag()) {
        return "bag of " + std::to_string(value.asBag().size());
    }
    return value.text();
}

bool compare(const DynValue& actual, const DynValue& expected, const std::string& path,
             std::string& difference) {
    // Returns false so that a case can record the difference and leave in one step.
    auto differs = [&] {
        difference = path + ": " + describe(actual) + " instead of " + describe(expected);
        return false;
    };
    // Kinds must match first: the switch looks at `actual` alone and reads both values through the
    // accessors of that kind.
    if (actual.kind() != expected.kind()) {
        return differs();
    }
    switch (actual.kind()) {
    case DynKind::Number:
        // NaN is unequal to itself, so the plain comparison below would report it as a difference.
        if (std::isnan(actual.number()) && std::isnan(expected.number())) {
            return true;
        }
        return actual.number() == expected.number() ? true : differs();
    case DynKind::Text:
        return actual.textValue() == expected.textValue() ? true : differs();
    case DynKind::Boolean:
        return actual.boolean() == expected.boolean() ? true : differs();
    case DynKind::List: {
        const dyn::List& a = actual.asList();
        const dyn::List& e = expected.asList();
        if (a.size() != e.size()) {
            return differs();
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!compare(a[i], e[i], path + "[" + std::to_string(i) + "]", difference)) {
                return false;
            }
        }
        return true;
    }
    case DynKind::Bag: {
        const PropertyBag& a = actual.asBag();
        const PropertyBag& e = expected.asBag();
        for (const auto& [key, value] : e) {
            // Asks for the key itself, so an absent key differs even from one expected to hold
            // undefined.
            if (!a.has(key)) {
                difference = path + "." + key + ": missing";
                return false;
            }
            if (!compare(a.get(key), value, path + "." + key, difference)) {
                return false;
            }
        }
        // Shared keys were compared above; this pass finds keys that only `actual` has.
        for (const auto& [key, value] : a) {
            if (!e.has(key)) {
                difference = path + "." + key + ": unexpected " + describe(value);
                return false;
            }
        }
        return true;
    }
    // These kinds have a single value, so equal kinds are enough.
    case DynKind::Undefined:
    case DynKind::Null:
        return true;
    default:
        return actual.identical(expected) ? true : differs();
    }
}

} // namespace

testing::AssertionResult sameValue(const DynValue& actual, const DynValue& expected) {
    std::string difference;
    if (compare(actual, expected, "value", difference)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << difference;
}
