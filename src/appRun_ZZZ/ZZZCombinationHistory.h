#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

// The combinations shown before the latest rolls, newest last, for going back. It lives for
// the run only and keeps the last LIMIT combinations.
class ZZZCombinationHistory {
public:
    static constexpr std::size_t LIMIT = 50;
    // Word 1, word 2 and the media.
    using Combination = std::array<std::string, 3>;

    // Keeps `combination` as the newest, unless it is the newest already.
    void remember(const Combination& combination);
    // The newest combination, taken out; nothing when none is left.
    std::optional<Combination> takeNewest();

    std::size_t size() const { return combinations_.size(); }

private:
    std::deque<Combination> combinations_;
};
