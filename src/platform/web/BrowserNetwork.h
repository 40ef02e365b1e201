#pragma once

#include "platform/BackendContext.h"
#include "platform/InjectedNetwork.h"
#include "platform/PendingDownloads.h"
#include "platform/RuntimeNetwork.h"

#include <memory>

namespace platform {

// The network of a browser page. Its monitors follow the browser's own word on the
// connection (navigator.onLine, then the window's online and offline events) and fetch
// nothing: a probe of another site's address would be a cross-origin request that the page
// may not make. Offline runs stay unavailable. Downloads are the browser's requests, which
// other sites answer only where they allow it.
class BrowserNetwork : public RuntimeNetwork {
public:
    explicit BrowserNetwork(const BackendContext& context);
    ~BrowserNetwork() override;
    BrowserNetwork(const BrowserNetwork&) = delete;
    BrowserNetwork& operator=(const BrowserNetwork&) = delete;

    std::string probeAddress() const override { return context_.options.probeUrl; }
    std::shared_ptr<NetworkMonitor> createMonitor(const std::string& address,
                                                  Report report) override;
    void download(const std::string& address, DownloadCalls calls) override;
    bool pushSupported() const override { return false; }
    bool pushAvailable() const override { return false; }
    void registerPush(const std::string&, const std::string&) override {}
    // A run script's word on the network, until the browser's next event.
    void setInjectedAvailability(bool available) override;

private:
    struct Request;

    static void browserReport(void* network, int online);
    static void downloaded(unsigned handle, void* request, void* data, unsigned size);
    static void failed(unsigned handle, void* request, int status, const char* statusText);

    BackendContext context_;
    InjectedNetwork state_;
    PendingDownloads downloads_;
};

} // namespace platform
