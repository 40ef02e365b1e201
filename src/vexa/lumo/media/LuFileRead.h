#pragma once

#include "base/object/DynValue.h"

#include <functional>
#include <string>

// A text file read as the loaders make it: an optional query that bypasses cached copies, and
// progress as a percentage of bytes.
class LuFileRead {
public:
    // `path` followed, when `cache` equals false under loose comparison (false, 0, "0", ""; not
    // absent or null), by "?uniq=" and the current time in milliseconds since the epoch.
    static std::string getPath(const std::string& path, const DynValue& cache);

    // Reads `path` through the platform. `progress` receives bytes read / bytes in total x 100
    // (100 for a file of no bytes).
    static void read(const std::string& path, std::function<void(double percent)> progress,
                     std::function<void(std::string text)> complete, std::function<void()> error);
};
