#pragma once

#include "platform/Storage.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Local storage that keeps each area in memory from its first use, as JSON texts, and hands
// what changed to its device at each flush. A flush the device refuses keeps the changes, so
// they stay readable for this run and go with the next flush that it takes.
class CachedStorage : public Storage {
public:
    // Key to JSON text.
    using Entries = std::map<std::string, std::string, std::less<>>;
    // Key to JSON text, or nothing for a key taken out.
    using Changes = std::map<std::string, std::optional<std::string>, std::less<>>;
    // Area to its changes.
    using Batch = std::map<std::string, Changes, std::less<>>;

    DynValue read(const std::string& area, const std::string& key) override;
    std::vector<Entry> entries(const std::string& area) override;
    bool write(const std::string& area, const std::string& key, const DynValue& value) override;
    bool flush(const std::string& area) override;
    bool writeTogether(const std::vector<Entry>& entries) override;
    bool waitUntilWritten(std::chrono::milliseconds bound) override;

protected:
    // Forgets what is in memory, what the device has not taken too: the next use of an area
    // reads it from the device again, as the next launch does.
    void forgetMemory() { areas_.clear(); }
    // What the device holds for `area`.
    virtual Entries loadArea(const std::string& area) = 0;
    // Takes `batch` to write all at once; false when it cannot reach the disk.
    virtual bool saveChanges(const Batch& batch) = 0;
    // Waits until what the device took is written, `bound` at most; true when it is.
    virtual bool waitForDevice(std::chrono::milliseconds bound) = 0;
    virtual void report(std::string_view line) = 0;

private:
    struct Area {
        Entries entries;
        Changes changes;
    };
    Area& area(const std::string& name);
    // Sets `key` of `target` to `text`, or takes it out.
    static void change(Area& target, const std::string& key, std::optional<std::string> text);
    // Hands what changed in the areas named to the device at once.
    bool save(const std::vector<std::string>& names);

    std::map<std::string, Area, std::less<>> areas_;
};

} // namespace platform
