#pragma once

#include "base/object/DynValue.h"

#include <cstdint>

namespace platform {

// The values local storage keeps: null, booleans, finite numbers, UTF-8 texts, and lists and
// bags of those; and why another value is refused.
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

} // namespace platform
