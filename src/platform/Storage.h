#pragma once

namespace platform {

// Local shared storage: named areas of keys and values, written through at once.
// The interface grows with the capability; every answer arrives on the main thread, as a
// delivery of its own, never inside the call that asked.
class Storage {
public:
    virtual ~Storage() = default;
};

} // namespace platform
