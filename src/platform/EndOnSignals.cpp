#include "platform/EndOnSignals.h"

#include <atomic>
#include <pthread.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace platform {

namespace {

// The process that shows the boxes, while one lives.
std::atomic<pid_t> guarded{0};

// In a process forked from the guarded one: it gets SIGTERM when its parent ends, and ends at
// once when the parent is already gone.
void inForkedChild() {
#if defined(__linux__)
    const pid_t parent = guarded.load();
    if (parent != 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) {
            _exit(128 + SIGTERM);
        }
    }
#endif
}

void endNow(int signal) {
    // Both calls are safe in a handler; the signal, blocked while it is handled, ends the
    // program as soon as the handler returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

EndOnSignals::EndOnSignals() {
    static const int registered = pthread_atfork(nullptr, nullptr, &inForkedChild);
    (void)registered;
    guarded = getpid();
    struct sigaction ending {};
    ending.sa_handler = &endNow;
    sigemptyset(&ending.sa_mask);
    for (std::size_t at = 0; at < SIGNALS.size(); ++at) {
        sigaction(SIGNALS[at], &ending, &former_[at]);
    }
}

EndOnSignals::~EndOnSignals() {
    guarded = 0;
    for (std::size_t at = 0; at < SIGNALS.size(); ++at) {
        sigaction(SIGNALS[at], &former_[at], nullptr);
    }
}

} // namespace platform
