#pragma once

#include "vexa/lumo/core/object/DynValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The values local storage keeps: null, booleans, finite numbers, UTF-8 texts, and lists and
// bags of those. Stored as JSON text, so that what is read back is a copy that shares nothing
// with what was written, and a bag keeps the order of its keys.
enum class StoreRefusal : std::uint8_t {
    None,
    Function,
    Object,          // an object of the system or the platform
    NotFiniteNumber, // NaN and the infinities have no JSON form
    NotUtf8Text,
    HoldsItself, // a list or bag found inside itself
    TooDeep,
};

// Why `value` cannot be stored, or None. Undefined counts as null.
StoreRefusal storeRefusal(const DynValue& value);
// The JSON text of a value that can be stored.
std::string encodeStoredValue(const DynValue& value);
// The value of a JSON text; undefined when the text is no JSON.
DynValue decodeStoredValue(std::string_view text);

// The JSON text of `value`, or nothing after a report to `log` naming `area` and `key` and
// why the value was refused.
std::optional<std::string> encodeOrReport(const DynValue& value, std::string_view area,
                                          std::string_view key,
                                          const std::function<void(std::string_view)>& log);

} // namespace platform
