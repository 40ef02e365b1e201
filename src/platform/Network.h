#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// Watches whether one address answers. Reports arrive on the main thread, as deliveries of
// their own: at the first result, then at each change.
class NetworkMonitor {
public:
    virtual ~NetworkMonitor() = default;
    // Starts the probing; a second call does nothing.
    virtual void start() = 0;
    // The availability last reported; false until the first report.
    virtual bool available() const = 0;
};

// The calls that receive the outcome of a download, on the main thread, never inside the call
// that asked.
struct DownloadCalls {
    std::function<void(std::string bytes)> complete;
    std::function<void(std::string message)> error;
};

// Availability of the network for one address, downloads of bytes by address, and push
// registration. Every answer arrives on the main thread, as a delivery of its own, never
// inside the call that asked.
class Network {
public:
    // The largest download accepted, in bytes.
    static constexpr std::size_t DOWNLOAD_LIMIT = 10 * 1024 * 1024;

    using Report = std::function<void(bool available)>;

    virtual ~Network() = default;

    // The address the connectivity monitors probe: a setting of the deployment.
    virtual std::string probeAddress() const = 0;
    // A monitor of `address` (http or https only: any other is refused with a report and
    // reported unavailable), reporting to `report`. Nothing is probed before start().
    virtual std::shared_ptr<NetworkMonitor> createMonitor(const std::string& address,
                                                          Report report) = 0;
    // The bytes at `address` (http or https only), at most DOWNLOAD_LIMIT of them, within the
    // backend's time limit; anything else ends in `error`.
    virtual void download(const std::string& address, DownloadCalls calls) = 0;

    // Push notifications: whether the device offers them, whether they are available now, and
    // the registration with the push service under an application id and a project number.
    virtual bool pushSupported() const = 0;
    virtual bool pushAvailable() const = 0;
    virtual void registerPush(const std::string& applicationId,
                              const std::string& projectNumber) = 0;
};

} // namespace platform
