#pragma once

// Push registration at each launch.
class PlaPushSupport {
public:
    // Registers for push with the configuration's push ids; desktop runtimes offer no push.
    static void defineWithGameThrive();
};
