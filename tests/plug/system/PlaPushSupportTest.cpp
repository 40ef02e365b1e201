/*
 * Starts the application core on a network with and without push support and checks the
 * registrations that the start-up makes.
 */
#include "plug/system/PlaPushSupport.h"

#include "Main.h"
#include "appDef_ZZZ/ZZZVal.h"
#include "root/Core.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

using Registrations = std::vector<std::pair<std::string, std::string>>;

class PlaPushSupportTest : public testing::Test {
protected:
    // Runs after a failed assertion too, so no started core is left for the next test.
    void TearDown() override { Core::reset(); }

    void start() {
        auto main = std::make_shared<Main>();
        main->initClass = [] {};
        Core::init(runtime.stage(), main);
    }

    TestRuntime runtime;
};

TEST_F(PlaPushSupportTest, WithoutPushTheStartUpRegistersNothing) {
    start();
    EXPECT_FALSE(PlaPushSupport::hasConnection());
    EXPECT_TRUE(runtime.network().pushRegistrations().empty());
}

TEST_F(PlaPushSupportTest, WithPushTheStartUpRegistersWithTheConfiguredIds) {
    // Set before the start, because the registration happens inside `Core::init`; the test runs no
    // posted work before it looks.
    runtime.network().setPushSupported(true);
    start();
    EXPECT_TRUE(PlaPushSupport::hasConnection());
    EXPECT_EQ(runtime.network().pushRegistrations(),
              (Registrations{{ZZZVal::GAMETHRIVE_ID_PROD, std::string(ZZZVal::GOOGLE_ID)}}));
}

} // namespace
