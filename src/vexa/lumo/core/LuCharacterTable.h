#pragma once

#include "base/object/DynValue.h"

#include <string>
#include <vector>

// A substitution table: `prev[i]` is replaced by `next[i]` to escape a text, and back to restore
// it, pair by pair in list order.
struct LuCharacterTable {
    std::vector<std::string> prev;
    std::vector<std::string> next;

    // The table as the framework passes it around: {prev, next, none: ""}, a fresh bag each time
    // so no caller can change the constant.
    DynValue bag() const;
};
