/*
 * Stores entries in insertion order in one vector and finds them by linear search up to 16
 * entries, by a hash index with linear probing above that. Lookups, set and remove start from
 * positionOf, which returns the entry count for an absent key; new entries go through append,
 * which also maintains the index. Gaining or losing entries moves the layout counter on, so a
 * remembered position can be checked before it is used again.
 */
#include "base/object/PropertyBag.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <tuple>

namespace {

// get returns a reference, so an absent key needs a value that outlives the call.
const DynValue UNDEFINED;

// Up to this many entries a bag is searched in turn, which beats hashing the key.
constexpr std::size_t INDEXED_FROM = 16;

std::size_t hashOf(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}

} // namespace

PropertyBag::PropertyBag(std::initializer_list<std::pair<const std::string, DynValue>> entries) {
    entries_.reserve(entries.size());
    // Going through set makes a repeated key keep its first position and take its last value.
    for (const auto& [key, value] : entries) {
        set(key, value);
    }
}

std::size_t PropertyBag::positionOf(std::string_view key) const {
    if (index_.empty()) {
        for (std::size_t position = 0; position < entries_.size(); ++position) {
            if (entries_[position].first == key) {
                return position;
            }
        }
        return entries_.size();
    }
    const std::size_t mask = index_.size() - 1;
    // The loop has no bound of its own: it ends because at least half of the slots are free, so an
    // absent key reaches a 0.
    for (std::size_t slot = hashOf(key) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = index_[slot];
        if (held == 0) {
            return entries_.size();
        }
        if (entries_[held - 1].first == key) {
            return held - 1;
        }
    }
}

const DynValue& PropertyBag::get(std::string_view key) const {
    const std::size_t position = positionOf(key);
    return position == entries_.size() ? UNDEFINED : entries_[position].second;
}

DynValue& PropertyBag::operator[](std::string_view key) {
    const std::size_t position = positionOf(key);
    return position == entries_.size() ? append(key, DynValue()) : entries_[position].second;
}

void PropertyBag::set(std::string_view key, DynValue value) {
    const std::size_t position = positionOf(key);
    if (position == entries_.size()) {
        append(key, std::move(value));
    } else {
        entries_[position].second = std::move(value);
    }
}

PropertyBag::PropertyBag(PropertyBag&& other) noexcept
    : entries_(std::move(other.entries_)), index_(std::move(other.index_)), layout_(other.layout_) {
    // The source stays usable as an empty bag; entries and index must be emptied together, or a
    // lookup would follow positions that no longer exist.
    other.entries_.clear();
    other.index_.clear();
    ++other.layout_;
}

// An assigned bag takes a layout that it never had, so that no remembered place survives.
PropertyBag& PropertyBag::operator=(const PropertyBag& other) {
    if (this != &other) {
        entries_ = other.entries_;
        index_ = other.index_;
        // One above both counters, so a place remembered from either bag no longer matches:
        // layouts 5 and 8 give 9.
        layout_ = std::max(layout_, other.layout_) + 1;
    }
    return *this;
}

PropertyBag& PropertyBag::operator=(PropertyBag&& other) noexcept {
    if (this != &other) {
        entries_ = std::move(other.entries_);
        index_ = std::move(other.index_);
        layout_ = std::max(layout_, other.layout_) + 1;
        other.entries_.clear();
        other.index_.clear();
        ++other.layout_;
    }
    return *this;
}

bool PropertyBag::remove(std::string_view key) {
    const std::size_t position = positionOf(key);
    if (position == entries_.size()) {
        return false;
    }
    // The order of insertion is kept; the positions after it shift, so the index is redone.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    rebuildIndex();
    ++layout_;
    return true;
}

void PropertyBag::clear() {
    entries_.clear();
    index_.clear();
    ++layout_;
}

DynValue& PropertyBag::append(std::string_view key, DynValue&& value) {
    // The key is made in its place: a short one would otherwise be copied twice.
    entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::move(value)));
    ++layout_;
    if (entries_.size() > INDEXED_FROM) {
        // Kept at most half full, so that a probe soon meets a free slot.
        if (entries_.size() * 2 > index_.size()) {
            rebuildIndex();
        } else {
            indexPosition(entries_.size() - 1);
        }
    }
    return entries_.back().second;
}

void PropertyBag::indexPosition(std::size_t position) {
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = hashOf(entries_[position].first) & mask;
    while (index_[slot] != 0) {
        slot = (slot + 1) & mask;
    }
    index_[slot] = static_cast<std::uint32_t>(position + 1);
}

void PropertyBag::rebuildIndex() {
    index_.clear();
    // Also reached from remove: when a bag shrinks back to 16 entries the index is dropped, and
    // its being empty is what sends positionOf back to the linear search.
    if (entries_.size() <= INDEXED_FROM) {
        index_.shrink_to_fit();
        return;
    }
    // Four slots per entry, rounded up to the power of two that the masks rely on: 17 entries give
    // 128 slots, which last until the 65th entry makes append rebuild.
    index_.resize(std::bit_ceil(entries_.size() * 4));
    for (std::size_t position = 0; position < entries_.size(); ++position) {
        indexPosition(position);
    }
}
