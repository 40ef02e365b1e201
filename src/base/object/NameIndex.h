#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Positions of names in a list of entries, found in about one step: open addressing on a word
// made of a name's length and its first, middle and last bytes. The index keeps no names; a
// lookup confirms a candidate through the caller's `sameName(position)`. Of two entries with
// one name, the first added is found.
class NameIndex {
public:
    using Key = std::uint32_t;
    static Key keyOf(std::string_view name);

    // Records the next entry (positions count from 0, up to 65534), named `name`.
    void add(std::string_view name);

    // Whether two names of one length are the same, compared a word at a time in line: the
    // names of a table are short, and a call into the library's comparison would cost more
    // than the comparison.
    static bool sameText(std::string_view a, std::string_view b) {
        const char* left = a.data();
        const char* right = b.data();
        std::size_t size = a.size();
        for (; size >= sizeof(std::uint64_t); size -= sizeof(std::uint64_t)) {
            std::uint64_t leftWord;
            std::uint64_t rightWord;
            std::memcpy(&leftWord, left, sizeof leftWord);
            std::memcpy(&rightWord, right, sizeof rightWord);
            if (leftWord != rightWord) {
                return false;
            }
            left += sizeof leftWord;
            right += sizeof rightWord;
        }
        for (; size > 0; --size) {
            if (*left++ != *right++) {
                return false;
            }
        }
        return true;
    }

    // The position of the entry whose key is `key` and for which `sameName` holds, or -1.
    template <class SameName> std::ptrdiff_t find(Key key, SameName sameName) const {
        if (slots_.empty()) {
            return -1;
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = start(key, mask); slots_[slot].position != EMPTY;
             slot = (slot + 1) & mask) {
            if (slots_[slot].key == key && sameName(slots_[slot].position)) {
                return slots_[slot].position;
            }
        }
        return -1;
    }

private:
    static constexpr std::uint16_t EMPTY = 0xffff;
    struct Slot {
        Key key = 0;
        std::uint16_t position = EMPTY;
    };
    static std::size_t start(Key key, std::size_t mask) {
        return (static_cast<std::uint32_t>(key * 2654435761u) >> 16) & mask;
    }
    void place(std::size_t position);

    std::vector<Key> keys_;   // by position
    std::vector<Slot> slots_; // a power of two, at most half full
};
