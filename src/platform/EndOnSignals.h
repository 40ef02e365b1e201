#pragma once

#include <array>
#include <csignal>

namespace platform {

// While one lives, a request to end the program (SIGTERM, SIGINT, SIGHUP) ends it at once, as
// the signal does by default. For a wait that no event loop can break, such as a system message
// box: the runtime's own handling of these signals only queues a quit event, which nobody reads
// until the box is closed. What was written to the storage is on the disk already. A process
// started meanwhile by forking (the box of the X11 backend runs in one) ends with the program.
class EndOnSignals {
public:
    EndOnSignals();
    ~EndOnSignals(); // the former handling comes back
    EndOnSignals(const EndOnSignals&) = delete;
    EndOnSignals& operator=(const EndOnSignals&) = delete;

    static constexpr std::array<int, 3> SIGNALS{SIGTERM, SIGINT, SIGHUP};

private:
    std::array<struct sigaction, SIGNALS.size()> former_{};
};

} // namespace platform
