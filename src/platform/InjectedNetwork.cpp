/*
 * Hands out monitors that all follow one availability flag. createMonitor keeps only weak
 * references, so a monitor lives as long as its caller holds it; setAvailable passes a change on
 * to those still alive.
 */
#include "platform/InjectedNetwork.h"

#include "platform/WebAddress.h"

#include <algorithm>

namespace platform {

// Refers to the network that made it, which must outlive any use of start or post.
class InjectedNetwork::Monitor : public NetworkMonitor {
public:
    Monitor(InjectedNetwork& network, bool refused, Network::Report report)
        : network_(network), refused_(refused),
          state_(std::make_shared<MonitorState>(std::move(report))) {}

    void start() override {
        if (!started_) {
            started_ = true;
            // The first start reports the present state, which covers changes made before it;
            // further starts do nothing.
            post(network_.available_);
        }
    }
    bool available() const override { return state_->available(); }

    void post(bool available) {
        if (started_) {
            // A refused monitor still reports each change, but as unavailable.
            network_.post_(MonitorState::post(state_, available && !refused_));
        }
    }

private:
    InjectedNetwork& network_;
    const bool refused_;
    bool started_ = false;
    std::shared_ptr<MonitorState> state_;
};

std::shared_ptr<NetworkMonitor> InjectedNetwork::createMonitor(const std::string& address,
                                                               Network::Report report) {
    const bool refused = !isWebAddress(address);
    if (refused) {
        log_("zibbo: probe address refused, only http and https addresses are probed: \"" +
             address + "\"");
    }
    addresses_.push_back(address);
    auto monitor = std::make_shared<Monitor>(*this, refused, std::move(report));
    // Entries of monitors that are gone are cleared here, so the list does not grow with each one
    // made.
    std::erase_if(monitors_, [](const std::weak_ptr<Monitor>& held) { return held.expired(); });
    monitors_.push_back(monitor);
    return monitor;
}

void InjectedNetwork::setAvailable(bool available) {
    // Setting the same state again sends no reports.
    if (available == available_) {
        return;
    }
    available_ = available;
    for (const std::weak_ptr<Monitor>& held : monitors_) {
        if (std::shared_ptr<Monitor> monitor = held.lock()) {
            monitor->post(available);
        }
    }
}

} // namespace platform
