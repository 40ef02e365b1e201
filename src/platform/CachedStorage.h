#pragma once

#include "platform/Storage.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Local storage that keeps each area in memory from its first use, as JSON texts, and hands
// what changed to its device at each flush. A flush that fails keeps the changes, so they stay
// readable for this run and go with the next flush that succeeds.
class CachedStorage : public Storage {
public:
    // Key to JSON text.
    using Entries = std::map<std::string, std::string, std::less<>>;
    // Key to JSON text, or nothing for a key taken out.
    using Changes = std::map<std::string, std::optional<std::string>, std::less<>>;

    DynValue read(const std::string& area, const std::string& key) override;
    bool write(const std::string& area, const std::string& key, const DynValue& value) override;
    bool flush(const std::string& area) override;

protected:
    // What the device holds for `area`.
    virtual Entries loadArea(const std::string& area) = 0;
    // Writes `changes` of `area` all at once; true when they reached the disk.
    virtual bool saveChanges(const std::string& area, const Changes& changes) = 0;
    virtual void report(std::string_view line) = 0;

private:
    struct Area {
        Entries entries;
        Changes changes;
    };
    Area& area(const std::string& name);

    std::map<std::string, Area, std::less<>> areas_;
};

} // namespace platform
