#pragma once

#include <cstdint>

namespace platform {

// When the frame loop reads the window system's events. A read costs several calls on the
// display connection even when nothing came, so a loop at rest skips it when the connection
// can tell that it holds nothing and nothing else used it since the last read (whatever
// presents a picture or handles an event may have drawn events in without handing them over).
// Still, every `interval` there is a read: the window system's library does timed work of its
// own there (focus changes it defers, signals turned into a quit).
class EventReadPolicy {
public:
    // Times on one counter, in its ticks.
    explicit EventReadPolicy(std::uint64_t interval) : interval_(interval) {}

    // Whether to read now. `used`: something but the reads used the connection since the last
    // one; `pending`: the connection may hold events (always true where it cannot tell).
    bool shouldRead(bool used, bool pending, std::uint64_t now);

private:
    std::uint64_t interval_;
    bool readBefore_ = false;
    std::uint64_t lastRead_ = 0;
};

} // namespace platform
