#pragma once

#include "appRun_ZZZ/ZZZStoredCombination.h"
#include "platform/Storage.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

// The rows the screen keeps beside the share variables: the combinations shown and the
// favourites, one row a combination (Storage::HISTORY, Storage::FAVOURITES). Each area is written
// by the rows that changed only, so that the rows another instance adds to it meanwhile stay.
class ZZZCombinationStore {
public:
    using Row = ZZZStoredCombination;

    // The keys an area of rows holds, as far as this instance knows.
    using Known = std::set<std::string, std::less<>>;
    // The readable rows of an area in the order of their keys, the keys of all (those of
    // damaged rows too, so that the next write takes them out), and how many were damaged.
    struct Read {
        std::vector<Row> rows;
        Known keys;
        std::size_t damaged = 0;
    };
    static Read read(platform::Storage& storage, std::string_view area);

    // The changes that make `area` hold `rows` where it holds the `known` keys: the rows that are
    // new, and the keys no longer there taken out; `known` becomes the keys of `rows`.
    template <class Rows>
    static std::vector<platform::Storage::Entry> changes(std::string_view area, Known& known,
                                                         const Rows& rows) {
        Known now;
        for (const Row& row : rows) {
            now.insert(row.key);
        }
        std::vector<platform::Storage::Entry> entries;
        for (const std::string& key : known) {
            if (!now.contains(key)) {
                entries.push_back({std::string(area), key, DynValue()});
            }
        }
        for (const Row& row : rows) {
            if (!known.contains(row.key)) {
                entries.push_back({std::string(area), row.key, row.stored()});
            }
        }
        known = std::move(now);
        return entries;
    }

    // A token no other instance is likely to have, for the keys this one makes.
    static std::string newToken();
};
