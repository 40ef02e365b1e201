/*
 * Keeps the device's content as encoded text in a map of areas, each a map of keys. The test's
 * setters write to it directly, while the cached storage reads it through loadArea and changes it
 * through saveChanges, which also records the areas of each successful batch.
 */
#include "support/TestStorage.h"

#include "platform/Runtime.h"
#include "platform/StoredValue.h"

void TestStorage::setDeviceValue(const std::string& area, const std::string& key,
                                 const DynValue& value) {
    setDeviceText(area, key, platform::encodeStoredValue(value));
}

void TestStorage::setDeviceText(const std::string& area, const std::string& key,
                                const std::string& text) {
    device_[area][key] = text;
}

DynValue TestStorage::deviceValue(const std::string& area, const std::string& key) const {
    const auto found = device_.find(area);
    // Looked up with find, so asking for an unknown area or key gives an undefined value and adds
    // nothing to the device.
    if (found == device_.end()) {
        return {};
    }
    const auto entry = found->second.find(key);
    return entry == found->second.end() ? DynValue() : platform::decodeStoredValue(entry->second);
}

std::map<std::string, std::vector<std::string>> TestStorage::deviceKeys() const {
    std::map<std::string, std::vector<std::string>> keys;
    for (const auto& [area, entries] : device_) {
        for (const auto& entry : entries) {
            keys[area].push_back(entry.first);
        }
    }
    return keys;
}

TestStorage::Entries TestStorage::loadArea(const std::string& area) {
    const auto found = device_.find(area);
    return found == device_.end() ? Entries() : found->second;
}

bool TestStorage::saveChanges(const Batch& batch) {
    // Refused before anything is touched: a failed flush changes neither the device nor the record
    // of flushes.
    if (flushesFail_) {
        return false;
    }
    std::vector<std::string>& flushed = flushes_.emplace_back();
    for (const auto& [area, changes] : batch) {
        Entries& entries = device_[area];
        for (const auto& [key, text] : changes) {
            // A change without text removes its key.
            if (text) {
                entries[key] = *text;
            } else {
                entries.erase(key);
            }
        }
        // An area that lost its last key is dropped from the device, yet still listed as flushed
        // below. The entries reference is dead after the erase; area belongs to the batch and
        // stays valid.
        if (entries.empty()) {
            device_.erase(area);
        }
        flushed.push_back(area);
    }
    return true;
}

std::vector<std::string> TestStorage::flushedAreas() const {
    std::vector<std::string> areas;
    for (const std::vector<std::string>& flushed : flushes_) {
        areas.insert(areas.end(), flushed.begin(), flushed.end());
    }
    return areas;
}

void TestStorage::report(std::string_view line) {
    platform::runtime().debugLog().write(line);
}
