#pragma once

#include "base/object/DynValue.h"

#include <string>

namespace platform {

// Local shared storage: named areas, each a map of keys to values (the kinds StoreRefusal.h
// lists), private to the application and kept between launches. Reads and writes are
// synchronous, on the main thread; a flush returns once the area is on the disk.
class Storage {
public:
    virtual ~Storage() = default;

    // A copy of the value under `key` in `area`; undefined when nothing is stored there.
    virtual DynValue read(const std::string& area, const std::string& key) = 0;
    // Sets `key` of `area` for this run; flush() makes it last. Undefined takes the key out. A
    // value that cannot be stored is refused with a report: nothing changes, and the answer is
    // false.
    virtual bool write(const std::string& area, const std::string& key, const DynValue& value) = 0;
    // Writes what changed in `area` to the disk at once, in one step that a crash cannot cut
    // in half. False when it did not reach the disk: the values stay in memory for this run.
    virtual bool flush(const std::string& area) = 0;
};

} // namespace platform
