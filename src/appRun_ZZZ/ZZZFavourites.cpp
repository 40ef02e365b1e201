/*
 * Keeps favourites twice: as rows in the order they were marked, and as an index of entries and
 * media flag that answers lookups and rules out duplicates. Both must change together.
 */
#include "appRun_ZZZ/ZZZFavourites.h"

#include <algorithm>

void ZZZFavourites::restore(std::vector<Row> rows, std::string token) {
    std::sort(rows.begin(), rows.end(),
              [](const Row& one, const Row& other) { return one.key < other.key; });
    rows_.clear();
    index_.clear();
    token_ = std::move(token);
    for (Row& row : rows) {
        lastSequence_ = std::max(lastSequence_, Row::sequenceOf(row.key));
        // The rows are sorted, so of two equal combinations the one with the lower key stays; the
        // other's sequence has still been counted above.
        if (index_.emplace(row.entries, row.mediaShown).second) {
            rows_.push_back(std::move(row));
        }
    }
}

bool ZZZFavourites::contains(const Row::Entries& entries, bool mediaShown) const {
    return index_.contains({entries, mediaShown});
}

bool ZZZFavourites::toggle(const Row::Entries& entries, bool mediaShown) {
    // The index decides: erasing something means it was a favourite, so its row goes too.
    if (index_.erase({entries, mediaShown}) > 0) {
        std::erase_if(rows_, [&](const Row& row) {
            return row.entries == entries && row.mediaShown == mediaShown;
        });
        return false;
    }
    index_.emplace(entries, mediaShown);
    rows_.push_back({Row::makeKey(++lastSequence_, token_), entries, mediaShown});
    return true;
}
