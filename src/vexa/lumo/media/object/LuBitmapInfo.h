#pragma once

#include <string>

// What a classic picture is and where its load stands.
struct LuBitmapInfo {
    std::string path; // with the manager's prefix
    std::string name;
    std::string group;
    // Percent of the file read, 0 at start.
    double load = 0;
    // True while a read of the file is under way.
    bool isLoaded = false;
    // True once the picture was removed; a load still under way then brings nothing.
    bool isDeleted = false;
};
