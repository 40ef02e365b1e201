/*
 * Collects reset functions as they are registered and runs them in reverse order.
 */
#include "base/object/StaticReset.h"

#include <vector>

namespace {
std::vector<StaticReset::Reset>& registered() {
    // Built on first use, so registrations during static initialisation find it ready.
    static std::vector<StaticReset::Reset> resets;
    return resets;
}
} // namespace

StaticReset::Registration::Registration(Reset reset) {
    registered().push_back(reset);
}

void StaticReset::resetAll() {
    for (auto reset = registered().rbegin(); reset != registered().rend(); ++reset) {
        (*reset)();
    }
}
