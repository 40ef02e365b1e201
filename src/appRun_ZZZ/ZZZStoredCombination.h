#pragma once

#include "base/object/DynValue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A combination as the storage keeps it, one row of the history or of the favourites: its key,
// which orders the rows as they were made and differs from the keys of any other instance, its
// entries (word 1, word 2 and the media) and whether the media showed.
struct ZZZStoredCombination {
    using Entries = std::array<std::string, 3>;

    std::string key;
    Entries entries;
    bool mediaShown = true;

    // The key after `sequence` for the instance `token`: the sequence in sixteen digits, a dash
    // and the token, so that the keys sort as their sequences do.
    static std::string makeKey(std::uint64_t sequence, std::string_view token);
    // The sequence a key begins with; 0 for a key that begins with none.
    static std::uint64_t sequenceOf(std::string_view key);

    // The row's value: a list of the three entries and whether the media showed.
    DynValue stored() const;
    // The row of `key` from its value; nothing when the value is damaged (no list of three texts,
    // with a boolean after them or nothing, as rows kept before the media's flag have).
    static std::optional<ZZZStoredCombination> fromStored(std::string key, const DynValue& value);

    bool operator==(const ZZZStoredCombination&) const = default;
};
