/*
 * Keeps shown combinations in a queue bounded by LIMIT, adding and taking at the back and dropping
 * the oldest at the front. Keys come from a sequence number that only rises, so taking a row out
 * does not free its number.
 */
#include "appRun_ZZZ/ZZZCombinationHistory.h"

#include <algorithm>

void ZZZCombinationHistory::remember(const Combination& combination, bool mediaShown) {
    // Only the newest row is compared, and without its media flag; an older repeat is kept again.
    if (!rows_.empty() && rows_.back().entries == combination) {
        return;
    }
    rows_.push_back({Row::makeKey(++lastSequence_, token_), combination, mediaShown});
    if (rows_.size() > LIMIT) {
        rows_.pop_front();
    }
}

std::optional<ZZZCombinationHistory::Combination> ZZZCombinationHistory::takeNewest() {
    if (rows_.empty()) {
        return std::nullopt;
    }
    Combination newest = std::move(rows_.back().entries);
    rows_.pop_back();
    return newest;
}

void ZZZCombinationHistory::restore(std::vector<Row> rows) {
    std::sort(rows.begin(), rows.end(),
              [](const Row& one, const Row& other) { return one.key < other.key; });
    for (const Row& row : rows) {
        lastSequence_ = std::max(lastSequence_, Row::sequenceOf(row.key));
    }
    // With 520 rows, `from` is 20, so the 20 lowest keys are dropped.
    const std::size_t from = rows.size() > LIMIT ? rows.size() - LIMIT : 0;
    rows_.assign(std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(from)),
                 std::make_move_iterator(rows.end()));
}
