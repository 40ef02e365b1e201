#pragma once

#include <string_view>

// Push registration with the GameThrive service, once per launch.
class PlaPushSupport {
public:
    static constexpr std::string_view NAME = "PUSH";

    // Registers the device under the push service's application id and the Google project
    // number when it offers push notifications and they are available; otherwise only a
    // failure trace.
    static void defineWithGameThrive(std::string_view gameThriveId, std::string_view googleId);
    // Whether the registration was started.
    static bool hasConnection() { return registered_; }
    static void reset() { registered_ = false; }

private:
    static inline bool registered_ = false;
};
