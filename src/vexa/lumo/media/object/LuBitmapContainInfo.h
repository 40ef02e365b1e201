#pragma once

#include <string>

// Which picture a registered container is a place for.
struct LuBitmapContainInfo {
    std::string group;
    std::string bitmap;
};
