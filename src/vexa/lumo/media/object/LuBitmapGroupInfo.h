#pragma once

#include <string>

// What names a picture group.
struct LuBitmapGroupInfo {
    std::string name;
};
