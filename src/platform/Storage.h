#pragma once

#include "base/object/DynValue.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Local shared storage: named areas, each a map of keys to values (the kinds StoreRefusal.h
// lists), private to the application and kept between launches. Reads and writes answer at
// once from memory, on the main thread; the disk is written in the background, each flush in
// one step that a crash cannot cut in half.
//
// Most areas hold one share variable each. The areas named below hold rows instead, one a key,
// as many as their owner keeps: they are kept in tables of their own where the device has
// tables, so that a row is written alone, and rows that two programs add side by side are all
// kept.
class Storage {
public:
    // The combinations shown, the favourites and the holds of the slots.
    static constexpr std::string_view HISTORY = "history";
    static constexpr std::string_view FAVOURITES = "favourites";
    static constexpr std::string_view HOLDS = "holds";

    // One value of one area.
    struct Entry {
        std::string area;
        std::string key;
        DynValue value;
    };

    virtual ~Storage() = default;

    // A copy of the value under `key` in `area`; undefined when nothing is stored there.
    virtual DynValue read(const std::string& area, const std::string& key) = 0;
    // Every key of `area` with its value, in the order of the keys. A stored text that gives no
    // value comes as undefined, unreported: the caller says what it makes of it.
    virtual std::vector<Entry> entries(const std::string& area) = 0;
    // Sets `key` of `area` for this run; flush() makes it last. Undefined takes the key out. A
    // value that cannot be stored is refused with a report: nothing changes, and the answer is
    // false.
    virtual bool write(const std::string& area, const std::string& key, const DynValue& value) = 0;
    // Hands what changed in `area` to the disk. False when it cannot reach the disk: the values
    // stay in memory for this run.
    virtual bool flush(const std::string& area) = 0;
    // Writes every entry and hands them to the disk together, with what else changed in their
    // areas, those that did not change too: the file then holds all of them, whatever another
    // program wrote in between. One value that cannot be stored refuses them all.
    virtual bool writeTogether(const std::vector<Entry>& entries) = 0;
    // Waits until every change made so far is on the disk, `bound` at most; true when it is (a
    // change not flushed yet is not).
    virtual bool waitUntilWritten(std::chrono::milliseconds bound) = 0;
};

} // namespace platform
