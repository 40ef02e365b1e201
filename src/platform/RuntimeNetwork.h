#pragma once

#include "platform/Network.h"

namespace platform {

// The network of the real runtime, whose monitors a run script can also drive.
class RuntimeNetwork : public Network {
public:
    // The state the monitors of a headless run follow; refused with a report where the
    // backend follows the real network only.
    virtual void setInjectedAvailability(bool available) = 0;
};

} // namespace platform
