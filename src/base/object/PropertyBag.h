#pragma once

#include "base/object/DynValue.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A map from text keys to values. Its iteration order is not part of any contract (it is the
// order of insertion). The entries sit in one vector, searched in turn while the bag is small
// and through a hash index beyond: most bags hold a handful of entries, and a vector costs one
// allocation where a node map costs one per entry. Like any vector, it moves its entries when
// it grows or loses one: a reference to a value, or an iterator, holds only until the next
// insertion or removal. Keys must not be changed through an iterator.
class PropertyBag {
public:
    using Entry = std::pair<std::string, DynValue>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    PropertyBag() = default;
    PropertyBag(std::initializer_list<std::pair<const std::string, DynValue>> entries);
    PropertyBag(const PropertyBag& other) = default;
    PropertyBag(PropertyBag&& other) noexcept;
    PropertyBag& operator=(const PropertyBag& other);
    PropertyBag& operator=(PropertyBag&& other) noexcept;

    bool has(std::string_view key) const { return positionOf(key) != entries_.size(); }
    // The value under `key`, undefined when absent.
    const DynValue& get(std::string_view key) const;
    DynValue& operator[](std::string_view key);
    void set(std::string_view key, DynValue value);
    // As set, for a key the caller knows to be absent (the distinct attribute names of an
    // element): no search.
    void addAbsent(std::string_view key, DynValue&& value) { append(key, std::move(value)); }
    bool remove(std::string_view key);
    std::size_t size() const { return entries_.size(); }
    // Room for `count` entries, so that filling a bag of known size grows it once.
    void reserve(std::size_t count) { entries_.reserve(count); }
    bool empty() const { return entries_.empty(); }
    void clear();

    // Changes whenever the bag gains or loses an entry, never when a value changes: where a
    // key was found stays true while this is the same, so a reader may remember the place.
    std::uint64_t layout() const { return layout_; }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    // The position of `key` in the entries, or their count when absent.
    std::size_t positionOf(std::string_view key) const;
    // Appends an entry known to be absent and keeps the index up to date.
    DynValue& append(std::string_view key, DynValue&& value);
    void indexPosition(std::size_t position);
    void rebuildIndex();

    std::vector<Entry> entries_;
    // Open addressing over the entries, positions plus one (0: a free slot); empty while the
    // bag is small enough to search in turn.
    std::vector<std::uint32_t> index_;
    std::uint64_t layout_ = 0;
};
