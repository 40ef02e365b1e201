#pragma once

#include "platform/MonitorState.h"
#include "platform/Network.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Monitors whose availability is set by hand (by a run script, or a test) instead of probed,
// so that the runs that use them repeat exactly. A started monitor reports the state, then
// each change, each report a delivery of its own. A monitor of an address other than http or
// https is refused with a report and stays unavailable.
class InjectedNetwork {
public:
    using Post = std::function<void(std::function<void()> task)>;
    using Log = std::function<void(std::string_view line)>;

    InjectedNetwork(Post post, Log log, bool available)
        : post_(std::move(post)), log_(std::move(log)), available_(available) {}

    std::shared_ptr<NetworkMonitor> createMonitor(const std::string& address,
                                                  Network::Report report);
    void setAvailable(bool available);
    bool available() const { return available_; }
    // The addresses of the monitors made, in order.
    const std::vector<std::string>& monitoredAddresses() const { return addresses_; }

private:
    class Monitor;

    Post post_;
    Log log_;
    bool available_;
    std::vector<std::weak_ptr<Monitor>> monitors_;
    std::vector<std::string> addresses_;
};

} // namespace platform
