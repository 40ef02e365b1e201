#pragma once

#include "base/object/DynValue.h"

#include <optional>
#include <string>
#include <string_view>

// The files that the entries of the application's lists name (the value file's "xml" list, the
// font list, the build list).
class ZZZEntryFile {
public:
    // The file that the entry `name` of the list `list` names by its attribute `attribute`; none
    // when it has no such attribute, after a report from `function` that names the entry and the
    // attribute and fails the load: such an entry names no file to load.
    static std::optional<std::string> named(std::string_view list, const std::string& name,
                                            const DynValue& entry, std::string_view attribute,
                                            std::string_view function);
};
