#pragma once

#include "platform/CachedStorage.h"

#include <map>
#include <string>
#include <vector>

// The test runtime's local storage, in memory: deterministic, and records what the framework asked
// of it. Its "device" is a map that only flushes reach, so a test sees what would survive a kill.
class TestStorage : public platform::CachedStorage {
public:
    // Starting content, as if left on the device by an earlier run; give it before the framework
    // first reads the area.
    void setDeviceValue(const std::string& area, const std::string& key, const DynValue& value);
    // The same with the stored text as it stands, whether a value could have made it or not.
    void setDeviceText(const std::string& area, const std::string& key, const std::string& text);
    // What the device holds under `key` of `area` (undefined when nothing): only what was
    // flushed.
    DynValue deviceValue(const std::string& area, const std::string& key) const;
    // The areas on the device, each with its keys.
    std::map<std::string, std::vector<std::string>> deviceKeys() const;

    // The areas flushed with changes, in order.
    std::vector<std::string> flushedAreas() const;
    // The same, the areas that reached the device together in one list.
    const std::vector<std::vector<std::string>>& flushes() const { return flushes_; }
    // What the next launch finds: only what the device holds.
    void relaunch() { forgetMemory(); }
    // While set, flushes fail as a full disk's would.
    void setFlushesFail(bool fail) { flushesFail_ = fail; }

protected:
    Entries loadArea(const std::string& area) override;
    bool saveChanges(const Batch& batch) override;
    bool waitForDevice(std::chrono::milliseconds) override { return true; }
    void report(std::string_view line) override;

private:
    std::map<std::string, Entries, std::less<>> device_;
    std::vector<std::vector<std::string>> flushes_;
    bool flushesFail_ = false;
};
