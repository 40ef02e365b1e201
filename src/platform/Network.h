#pragma once

namespace platform {

// Availability of the network for one address, and downloads of bytes by address.
// The interface grows with the capability; every answer arrives on the main thread, as a
// delivery of its own, never inside the call that asked.
class Network {
public:
    virtual ~Network() = default;
};

} // namespace platform
