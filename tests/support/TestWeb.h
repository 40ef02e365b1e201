#pragma once

#include "platform/BrowserWeb.h"
#include "platform/Runtime.h"
#include "platform/WebAddress.h"

#include <string>
#include <vector>

// The test runtime's opened addresses and shares: deterministic, and records what the framework
// asked of it. Shares go through the browser as on the desktop, so tests see their exact
// addresses; the answers are deliveries of their own (run by the next frame or runPosted()).
class TestWeb : public platform::BrowserWeb {
public:
    explicit TestWeb(Post post) : BrowserWeb(std::move(post)) {}

    // Records the address as the system would have received it; refuses the others as the real
    // backend does.
    bool openAddress(const std::string& address) override {
        if (!platform::isWebAddress(address)) {
            refused_.push_back(address);
            platform::runtime().debugLog().write(platform::refusedAddressReport(address));
            return false;
        }
        opened_.push_back(address);
        return true;
    }

    // The addresses handed to the browser, in order.
    const std::vector<std::string>& openedAddresses() const { return opened_; }
    // The addresses that were refused, in order.
    const std::vector<std::string>& refusedAddresses() const { return refused_; }
    void clear() {
        opened_.clear();
        refused_.clear();
    }

private:
    std::vector<std::string> opened_;
    std::vector<std::string> refused_;
};
