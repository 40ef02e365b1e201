/*
 * Keeps one platform monitor in static state: define stores the call before it starts the monitor,
 * a status report goes through onStatusChange to that call, and the reset registered with
 * StaticReset drops monitor, call and state together.
 */
#include "plug/gestion/PlaInternetSupport.h"

#include "platform/Runtime.h"
#include "plug/Tes.h"
#include "vexa/lumo/core/LuFunction.h"
#include "base/object/StaticReset.h"

namespace {
const StaticReset::Registration forgetsTheMonitor(&PlaInternetSupport::reset);
}

void PlaInternetSupport::define(const DynValue& call) {
    Tes::t("> Monitoring Connection : SUCCESS", NAME);
    call_ = call;
    platform::Network& network = platform::runtime().network();
    monitor_ = network.createMonitor(network.probeAddress(), [](bool) { onStatusChange(); });
    monitor_->start();
}

void PlaInternetSupport::onStatusChange() {
    // The state is read from the monitor, not from the report's own argument; without a monitor it
    // is false.
    hasConnection_ = monitor_ && monitor_->available();
    Tes::t("Status Change : " + DynValue(hasConnection_).text(), NAME);
    LuFunction::directCall(call_, {hasConnection_});
}

void PlaInternetSupport::reset() {
    monitor_.reset();
    call_ = DynValue();
    hasConnection_ = false;
}
