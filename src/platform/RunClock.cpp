/*
 * Answers in milliseconds with fractions from either time source, the choice between them being
 * fixed at construction.
 */
#include "platform/RunClock.h"

namespace platform {

double RunClock::now() const {
    if (virtual_) {
        return virtualNow_;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
        .count();
}

void RunClock::advance(double ms) {
    if (virtual_) {
        virtualNow_ += ms;
    }
}

} // namespace platform
