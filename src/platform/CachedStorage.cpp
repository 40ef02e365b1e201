/*
 * Reads and writes go to per-area maps of encoded texts, filled from the device when an area is
 * first used. Each change lands both in the entries, which reads see at once, and in a list of
 * changes still owed to the device. Only a flush or a joint write hands that list over, as one
 * batch, and it is emptied only when the device accepts.
 */
#include "platform/CachedStorage.h"

#include "platform/StoredValue.h"

#include <algorithm>

namespace platform {

CachedStorage::Area& CachedStorage::area(const std::string& name) {
    auto found = areas_.find(name);
    if (found == areas_.end()) {
        // An area with nothing stored is kept too, so the device is asked once per name until the
        // memory is forgotten.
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

std::vector<Storage::Entry> CachedStorage::entries(const std::string& areaName) {
    std::vector<Entry> found;
    for (const auto& [key, text] : area(areaName).entries) {
        found.push_back({areaName, key, decodeStoredValue(text)});
    }
    return found;
}

void CachedStorage::change(Area& target, const std::string& key, std::optional<std::string> text) {
    if (text) {
        target.entries.insert_or_assign(key, *text);
    } else {
        target.entries.erase(key);
    }
    // A removal stays here as an empty optional, since a key merely missing from the entries would
    // tell the device nothing. A later change of the same key replaces the earlier one: writing 1,
    // then 2, hands over only 2.
    target.changes.insert_or_assign(key, std::move(text));
}

bool CachedStorage::write(const std::string& areaName, const std::string& key,
                          const DynValue& value) {
    Area& target = area(areaName);
    if (value.isUndefined()) {
        change(target, key, std::nullopt);
        return true;
    }
    std::optional<std::string> text =
        encodeOrReport(value, areaName, key, [this](std::string_view line) { report(line); });
    if (!text) {
        return false;
    }
    // The same text again changes nothing the device must hear about.
    const auto entry = target.entries.find(key);
    if (entry == target.entries.end() || entry->second != *text) {
        change(target, key, std::move(text));
    }
    return true;
}

bool CachedStorage::writeTogether(const std::vector<Entry>& entries) {
    // Every value is encoded before any is applied, so one that cannot be encoded leaves all areas
    // untouched. An empty optional stands for a removal.
    std::vector<std::optional<std::string>> texts;
    for (const Entry& entry : entries) {
        if (entry.value.isUndefined()) {
            texts.emplace_back();
            continue;
        }
        texts.push_back(encodeOrReport(entry.value, entry.area, entry.key,
                                       [this](std::string_view line) { report(line); }));
        if (!texts.back()) {
            return false;
        }
    }
    std::vector<std::string> names;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        change(area(entries[index].area), entries[index].key, std::move(texts[index]));
        if (std::find(names.begin(), names.end(), entries[index].area) == names.end()) {
            names.push_back(entries[index].area);
        }
    }
    return save(names);
}

bool CachedStorage::flush(const std::string& areaName) {
    return save({areaName});
}

bool CachedStorage::save(const std::vector<std::string>& names) {
    Batch batch;
    for (const std::string& name : names) {
        if (Area& target = area(name); !target.changes.empty()) {
            // The changes are copied, not moved, so a refused batch is still owed in full at the
            // next flush.
            batch.emplace(name, target.changes);
        }
    }
    if (batch.empty()) {
        return true;
    }
    if (!saveChanges(batch)) {
        return false;
    }
    for (const std::string& name : names) {
        area(name).changes.clear();
    }
    return true;
}

bool CachedStorage::waitUntilWritten(std::chrono::milliseconds bound) {
    const bool allTaken = std::all_of(areas_.begin(), areas_.end(), [](const auto& entry) {
        return entry.second.changes.empty();
    });
    // Changes not yet handed over give false at once, without waiting, because the device knows
    // nothing of them.
    return allTaken && waitForDevice(bound);
}

} // namespace platform
