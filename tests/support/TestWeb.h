#pragma once

#include "platform/Runtime.h"
#include "platform/Web.h"
#include "platform/WebAddress.h"

#include <string>
#include <vector>

// The test runtime's opened addresses and shares: deterministic, and records what the framework
// asked of it.
class TestWeb : public platform::Web {
public:
    // Records the address as the system would have received it; refuses the others as the real
    // backend does.
    bool openAddress(const std::string& address) override {
        if (!platform::isWebAddress(address)) {
            refused_.push_back(address);
            platform::runtime().log(platform::refusedAddressReport(address));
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
