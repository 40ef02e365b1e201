/*
 * Checks that a connectivity report arrives as a posted delivery and not inside the call that
 * starts the monitor. Three tests register a call through the fixture's `define`, change the
 * availability of the runtime's network, let posted work or a frame run, and compare
 * `hasConnection` with the texts gathered in `reports`. The last one goes through the application
 * start-up instead and reads the social flag.
 */
#include "plug/gestion/PlaInternetSupport.h"

#include "Main.h"
#include "root/Core.h"
#include "support/StaticsScope.h"
#include "support/TestRuntime.h"
#include "vexa/bilumo/net/Lu2Social.h"

#include <gtest/gtest.h>

namespace {

class PlaInternetSupportTest : public testing::Test {
protected:
    void define() {
        PlaInternetSupport::define(
            DynValue(makeFunction([this](DynValue state) { reports.push_back(state.text()); })));
    }

    TestRuntime runtime;
    StaticsScope statics;
    std::vector<std::string> reports;
};

TEST_F(PlaInternetSupportTest, HasNoConnectionBeforeTheFirstReportEvenOnAConnectedDevice) {
    runtime.network().setAvailable(true);
    define();
    EXPECT_EQ(runtime.network().monitoredAddresses(),
              std::vector<std::string>{runtime.network().probeAddress()});
    EXPECT_FALSE(PlaInternetSupport::hasConnection());
    EXPECT_TRUE(reports.empty()) << "the first report is a delivery of its own";
    runtime.runPosted();
    EXPECT_TRUE(PlaInternetSupport::hasConnection());
    EXPECT_EQ(reports, std::vector<std::string>{"true"});
}

TEST_F(PlaInternetSupportTest, LosingAndRegainingTheNetworkGivesTwoReports) {
    runtime.network().setAvailable(true);
    define();
    runtime.runPosted();
    runtime.network().setAvailable(false);
    runtime.stepFrame();
    EXPECT_FALSE(PlaInternetSupport::hasConnection());
    runtime.network().setAvailable(true);
    runtime.stepFrame();
    EXPECT_TRUE(PlaInternetSupport::hasConnection());
    EXPECT_EQ(reports, (std::vector<std::string>{"true", "false", "true"}));
}

TEST_F(PlaInternetSupportTest, AfterResetNoReportReachesTheOldCall) {
    define();
    runtime.runPosted();
    // The network was not made available before this point, so the one report already in is
    // "false". A "true" after the reset could come only from a call that is still subscribed.
    PlaInternetSupport::reset();
    runtime.network().setAvailable(true);
    runtime.runPosted();
    EXPECT_EQ(reports, std::vector<std::string>{"false"});
    EXPECT_FALSE(PlaInternetSupport::hasConnection());
}

// The start-up's monitor feeds the social bridge's own flag through the connectivity fan-out.
TEST_F(PlaInternetSupportTest, TheStartUpMonitorReachesTheSocialFlag) {
    auto main = std::make_shared<Main>();
    main->initClass = [] {};
    Core::init(runtime.stage(), main);
    runtime.network().setAvailable(true);
    runtime.runPosted();
    EXPECT_TRUE(Lu2Social::connexion());
    runtime.network().setAvailable(false);
    runtime.runPosted();
    EXPECT_FALSE(Lu2Social::connexion());
    EXPECT_FALSE(PlaInternetSupport::hasConnection());
    // The fixture has no tear-down that stops the core, so the test that starts it resets it
    // itself.
    Core::reset();
}

} // namespace
