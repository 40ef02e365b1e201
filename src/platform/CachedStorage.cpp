#include "platform/CachedStorage.h"

#include "platform/StoredValue.h"

namespace platform {

CachedStorage::Area& CachedStorage::area(const std::string& name) {
    auto found = areas_.find(name);
    if (found == areas_.end()) {
        found = areas_.emplace(name, Area{loadArea(name), {}}).first;
    }
    return found->second;
}

DynValue CachedStorage::read(const std::string& areaName, const std::string& key) {
    Entries& entries = area(areaName).entries;
    const auto found = entries.find(key);
    if (found == entries.end()) {
        return {};
    }
    DynValue value = decodeOrReport(found->second, areaName, key,
                                    [this](std::string_view line) { report(line); });
    // A text that gives no value is forgotten for this run, so it is reported once; the file
    // keeps it until the key is written.
    if (value.isUndefined()) {
        entries.erase(found);
    }
    return value;
}

bool CachedStorage::write(const std::string& areaName, const std::string& key,
                          const DynValue& value) {
    Area& target = area(areaName);
    if (value.isUndefined()) {
        target.entries.erase(key);
        target.changes[key] = std::nullopt;
        return true;
    }
    std::optional<std::string> text =
        encodeOrReport(value, areaName, key, [this](std::string_view line) { report(line); });
    if (!text) {
        return false;
    }
    // The same text again changes nothing the device must hear about.
    auto [entry, added] = target.entries.try_emplace(key, *text);
    if (!added && entry->second == *text) {
        return true;
    }
    entry->second = *text;
    target.changes[key] = std::move(text);
    return true;
}

bool CachedStorage::flush(const std::string& areaName) {
    Area& target = area(areaName);
    if (target.changes.empty()) {
        return true;
    }
    if (!saveChanges(areaName, target.changes)) {
        return false;
    }
    target.changes.clear();
    return true;
}

} // namespace platform
