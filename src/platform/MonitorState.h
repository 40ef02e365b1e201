#pragma once

#include "platform/Network.h"

#include <memory>
#include <optional>

namespace platform {

// What a network monitor keeps on the main thread: its report call and the availability last
// reported. Results found elsewhere reach it through post(), which holds it weakly: a result
// that arrives after its monitor is gone is dropped.
class MonitorState {
public:
    explicit MonitorState(Network::Report report) : report_(std::move(report)) {}

    bool available() const { return reported_.value_or(false); }

    // A delivery for the main thread that reports `available` when it is the first result or
    // a change.
    static std::function<void()> post(const std::shared_ptr<MonitorState>& state, bool available) {
        return [held = std::weak_ptr<MonitorState>(state), available] {
            if (std::shared_ptr<MonitorState> state = held.lock()) {
                state->deliver(available);
            }
        };
    }

private:
    void deliver(bool available) {
        if (reported_ == available) {
            return;
        }
        reported_ = available;
        if (report_) {
            report_(available);
        }
    }

    Network::Report report_;
    std::optional<bool> reported_;
};

} // namespace platform
