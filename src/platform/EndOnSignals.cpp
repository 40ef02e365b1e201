#include "platform/EndOnSignals.h"

namespace platform {

namespace {

void endNow(int signal) {
    // Both calls are safe in a handler; the signal, blocked while it is handled, ends the
    // program as soon as the handler returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

EndOnSignals::EndOnSignals() {
    struct sigaction ending {};
    ending.sa_handler = &endNow;
    sigemptyset(&ending.sa_mask);
    for (std::size_t at = 0; at < SIGNALS.size(); ++at) {
        sigaction(SIGNALS[at], &ending, &former_[at]);
    }
}

EndOnSignals::~EndOnSignals() {
    for (std::size_t at = 0; at < SIGNALS.size(); ++at) {
        sigaction(SIGNALS[at], &former_[at], nullptr);
    }
}

} // namespace platform
