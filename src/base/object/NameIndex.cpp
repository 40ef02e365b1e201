#include "base/object/NameIndex.h"

#include <algorithm>

NameIndex::Key NameIndex::keyOf(std::string_view name) {
    if (name.empty()) {
        return 0;
    }
    auto byte = [&](std::size_t index) { return Key(static_cast<std::uint8_t>(name[index])); };
    return (name.size() & 0xff) | byte(0) << 8 | byte(name.size() / 2) << 16 |
           byte(name.size() - 1) << 24;
}

void NameIndex::add(std::string_view name) {
    keys_.push_back(keyOf(name));
    if (keys_.size() * 2 > slots_.size()) {
        // Placed again in the order added, so that of two entries of one name the first stays
        // ahead of the other in its run of slots.
        slots_.assign(std::max<std::size_t>(8, slots_.size() * 2), Slot{});
        for (std::size_t position = 0; position < keys_.size(); ++position) {
            place(position);
        }
    } else {
        place(keys_.size() - 1);
    }
}

void NameIndex::place(std::size_t position) {
    const Key key = keys_[position];
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = start(key, mask);
    while (slots_[at].position != EMPTY) {
        at = (at + 1) & mask;
    }
    slots_[at] = {key, static_cast<std::uint16_t>(position)};
}
