/*
 * Starts push registration when the network layer both supports it and has it available, and
 * records this in a static flag that a registered static reset clears.
 */
#include "plug/system/PlaPushSupport.h"

#include "platform/Runtime.h"
#include "plug/Tes.h"
#include "base/object/StaticReset.h"

#include <string>

namespace {
const StaticReset::Registration forgetsTheRegistration(&PlaPushSupport::reset);
}

void PlaPushSupport::defineWithGameThrive(std::string_view gameThriveId,
                                          std::string_view googleId) {
    platform::Network& network = platform::runtime().network();
    if (!network.pushSupported() || !network.pushAvailable()) {
        Tes::t("> Push Connection : FAIL", NAME);
        return;
    }
    Tes::t("> Push Connection : SUCCESS", NAME);
    network.registerPush(std::string(gameThriveId), std::string(googleId));
    // The flag means that registerPush was called, not that the service accepted the device.
    registered_ = true;
}
