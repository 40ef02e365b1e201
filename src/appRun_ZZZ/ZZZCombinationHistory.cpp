#include "appRun_ZZZ/ZZZCombinationHistory.h"

void ZZZCombinationHistory::remember(const Combination& combination) {
    if (!combinations_.empty() && combinations_.back() == combination) {
        return;
    }
    combinations_.push_back(combination);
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

void ZZZCombinationHistory::restore(const std::vector<Combination>& combinations) {
    const std::size_t from = combinations.size() > LIMIT ? combinations.size() - LIMIT : 0;
    combinations_.assign(combinations.begin() + static_cast<std::ptrdiff_t>(from),
                         combinations.end());
}
