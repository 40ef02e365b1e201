#pragma once

#include "platform/BackendContext.h"
#include "platform/InjectedNetwork.h"
#include "platform/PendingDownloads.h"
#include "platform/RuntimeNetwork.h"
#include "platform/SerialWorker.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {

// How often and how long the probes and downloads may take.
struct NetworkTiming {
    long probeIntervalMs = 5000;
    long probeTimeoutMs = 3000;
    long downloadTimeoutMs = 15000;
};

// The network on libcurl. A monitor probes its address with HEAD (GET when HEAD is refused)
// on a worker of its own, on its own clock: it stays out of the worker group, so a probe that
// hangs never holds a headless frame. Headless and offline runs probe nothing: their
// monitors follow the injected state (the run script's, unavailable when offline), so they
// repeat exactly. Downloads run on a worker of the group: a headless frame waits for them.
class CurlNetwork : public RuntimeNetwork {
public:
    explicit CurlNetwork(const BackendContext& context, NetworkTiming timing = {});
    ~CurlNetwork() override;

    std::string probeAddress() const override { return context_.options.probeUrl; }
    std::shared_ptr<NetworkMonitor> createMonitor(const std::string& address,
                                                  Report report) override;
    void download(const std::string& address, DownloadCalls calls) override;
    bool pushSupported() const override { return false; }
    bool pushAvailable() const override { return false; }
    void registerPush(const std::string&, const std::string&) override {}

    // The state the monitors of a headless run follow; refused with a report otherwise, and
    // when offline.
    void setInjectedAvailability(bool available) override;

private:
    class ProbingMonitor;

    BackendContext context_;
    const NetworkTiming timing_;
    std::optional<InjectedNetwork> injected_; // headless or offline runs
    InjectedNetwork refusals_;                // the monitors of refused addresses
    std::vector<std::weak_ptr<ProbingMonitor>> monitors_;
    PendingDownloads downloads_;
    SerialWorker downloader_;
};

} // namespace platform
