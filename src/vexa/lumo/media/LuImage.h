#pragma once

#include "vexa/lumo/core/object/DynValue.h"

#include <string>
#include <string_view>

// The classic display mode's picture manager: picture groups and the pictures of a group.
class LuImage {
public:
    // Put in front of every picture path, this manager's and the GPU texture registry's.
    static inline std::string pathInit;

    static void addGroup(std::string_view name, const DynValue& param = {});
    static void add(std::string_view name, std::string_view group, std::string_view path,
                    const DynValue& param = {});
};
