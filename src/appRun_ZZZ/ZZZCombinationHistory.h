#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// The combinations shown before the latest rolls, newest last, for going back. It keeps the
// last LIMIT combinations; the scene stores them, so that going back reaches into earlier runs.
class ZZZCombinationHistory {
public:
    static constexpr std::size_t LIMIT = 500;
    // Word 1, word 2 and the media.
    using Combination = std::array<std::string, 3>;

    // Keeps `combination` as the newest, unless it is the newest already.
    void remember(const Combination& combination);
    // The newest combination, taken out; nothing when none is left.
    std::optional<Combination> takeNewest();

    std::size_t size() const { return combinations_.size(); }
    const std::deque<Combination>& combinations() const { return combinations_; }
    // The combinations of an earlier run, oldest first, in place of those held; only the last
    // LIMIT are kept.
    void restore(const std::vector<Combination>& combinations);

private:
    std::deque<Combination> combinations_;
};
