#pragma once

#include "platform/Runtime.h"
#include "platform/Web.h"
#include "platform/WebAddress.h"

#include <string>
#include <vector>

// The test runtime's browser: records the addresses it was handed, so tests see the exact
// addresses of every share; it refuses what the real backend refuses, and everything while the
// test says there is no browser.
class TestWeb : public platform::Web {
public:
    bool openAddress(const std::string& address) override {
        if (!platform::isWebAddress(address)) {
            refused_.push_back(address);
            platform::runtime().debugLog().write(platform::refusedAddressReport(address));
            return false;
        }
        if (!browser_) {
            refused_.push_back(address);
            return false;
        }
        opened_.push_back(address);
        return true;
    }

    // Whether a browser takes the web addresses (it does by default).
    void setBrowser(bool available) { browser_ = available; }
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
    bool browser_ = true;
};
