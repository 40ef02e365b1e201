#pragma once

#include "base/object/DynValue.h"

#include <memory>
#include <string_view>

namespace platform {
class NetworkMonitor;
}

// The connectivity monitor: watches whether the network answers, keeps the last state for
// the share buttons and passes every report on to one call.
class PlaInternetSupport {
public:
    static constexpr std::string_view NAME = "INTERNET";

    // Starts the platform's monitor of the probe address; `call` receives the state at every
    // report.
    static void define(const DynValue& call);
    // The availability last reported; false until the first report.
    static bool hasConnection() { return hasConnection_; }
    // The monitor's report handler.
    static void onStatusChange();
    // Stops the monitor and forgets the call and the state.
    static void reset();

private:
    static inline DynValue call_;
    static inline bool hasConnection_ = false;
    static inline std::shared_ptr<platform::NetworkMonitor> monitor_;
};
