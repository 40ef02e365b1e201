/*
 * Grants the first read and those on demand at once, and counts the interval anew from each read
 * granted, whatever its cause.
 */
#include "platform/EventReadPolicy.h"

namespace platform {

bool EventReadPolicy::shouldRead(bool used, bool pending, std::uint64_t now) {
    if (used || pending || !readBefore_ || now - lastRead_ >= interval_) {
        readBefore_ = true;
        lastRead_ = now;
        return true;
    }
    return false;
}

} // namespace platform
