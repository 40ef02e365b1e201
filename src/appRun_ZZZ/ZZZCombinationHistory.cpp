/*
 * Keeps a bounded stack of combinations: the newest are added and taken at the back, the oldest
 * fall off the front.
 */
#include "appRun_ZZZ/ZZZCombinationHistory.h"

void ZZZCombinationHistory::remember(const Combination& combination) {
    if (!combinations_.empty() && combinations_.back() == combination) {
        return;
    }
    combinations_.push_back(combination);
    // A 51st combination pushes out the oldest, leaving 50.
    if (combinations_.size() > LIMIT) {
        combinations_.pop_front();
    }
}

std::optional<ZZZCombinationHistory::Combination> ZZZCombinationHistory::takeNewest() {
    if (combinations_.empty()) {
        return std::nullopt;
    }
    Combination newest = std::move(combinations_.back());
    combinations_.pop_back();
    return newest;
}
