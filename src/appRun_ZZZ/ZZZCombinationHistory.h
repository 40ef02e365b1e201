#pragma once

#include "appRun_ZZZ/ZZZStoredCombination.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// The combinations shown before the latest rolls, newest last, for going back and for the
// history panel. It keeps the last LIMIT combinations, each with a key of its own (made with the
// instance's token, after the highest sequence it has seen); the scene stores them as rows, so
// that going back reaches into earlier runs.
class ZZZCombinationHistory {
public:
    static constexpr std::size_t LIMIT = 500;
    // Word 1, word 2 and the media.
    using Combination = std::array<std::string, 3>;
    using Row = ZZZStoredCombination;

    // The token of the keys this instance makes.
    void setKeyToken(std::string token) { token_ = std::move(token); }
    // Keeps `combination` as the newest, unless it is the newest already.
    void remember(const Combination& combination, bool mediaShown = true);
    // The newest combination, taken out; nothing when none is left.
    std::optional<Combination> takeNewest();

    std::size_t size() const { return rows_.size(); }
    const std::deque<Row>& rows() const { return rows_; }
    // The rows of an earlier run, in any order, in place of those held: kept in the order of
    // their keys, the last LIMIT of them.
    void restore(std::vector<Row> rows);

private:
    std::deque<Row> rows_;
    std::string token_ = "0";
    std::uint64_t lastSequence_ = 0;
};
