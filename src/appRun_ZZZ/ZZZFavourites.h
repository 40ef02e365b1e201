#pragma once

#include "appRun_ZZZ/ZZZStoredCombination.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The combinations marked as favourites, oldest first, each once: its entries and whether the
// media showed make a favourite. They are kept for ever, whatever the history drops.
class ZZZFavourites {
public:
    using Row = ZZZStoredCombination;

    // The rows of an earlier run, in any order, in place of those held (a combination twice
    // is kept once); new ones get keys with `token`.
    void restore(std::vector<Row> rows, std::string token);
    bool contains(const Row::Entries& entries, bool mediaShown) const;
    // Marks the combination, or unmarks it when it is a favourite; whether it is one now.
    bool toggle(const Row::Entries& entries, bool mediaShown);

    const std::vector<Row>& rows() const { return rows_; }

private:
    std::vector<Row> rows_;
    std::set<std::pair<Row::Entries, bool>> index_;
    std::string token_ = "0";
    std::uint64_t lastSequence_ = 0;
};
