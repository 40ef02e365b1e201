#pragma once

#include "platform/StoreRefusal.h"
#include "base/object/DynValue.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Stored values are kept as JSON text, so that what is read back is a copy that shares nothing
// with what was written, and a bag keeps the order of its keys.

// The JSON text of a value that can be stored.
std::string encodeStoredValue(const DynValue& value);
// The value of a JSON text; undefined when the text is no JSON or nests deeper than a value
// that can be stored.
DynValue decodeStoredValue(std::string_view text);
// The same, with a report to `log` naming `area` and `key` when the text gives no value.
DynValue decodeOrReport(std::string_view text, std::string_view area, std::string_view key,
                        const std::function<void(std::string_view)>& log);

// The JSON text of `value`, or nothing after a report to `log` naming `area` and `key` and
// why the value was refused.
std::optional<std::string> encodeOrReport(const DynValue& value, std::string_view area,
                                          std::string_view key,
                                          const std::function<void(std::string_view)>& log);

} // namespace platform
