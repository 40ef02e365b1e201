#include "integration/ApplicationFixture.h"
#include "integration/DeployedIdentity.h"

#include <gtest/gtest.h>

namespace {

class IdentityTest : public ApplicationFixture {};

// An identity value that could send the user somewhere else than a web page is reported and
// taken as absent: no prompt offers a page that would not open.
TEST_F(IdentityTest, AStoreAddressThatIsNoWebAddressIsReportedAndNotOffered) {
    deployed::useIdentity(runtime, "", "javascript:alert(1)");
    for (int launch = 1; launch <= 2; ++launch) {
        ASSERT_GT(bootToScreen(), 0);
        stop();
    }
    EXPECT_TRUE(runtime.dialogs().shown().empty());
    EXPECT_TRUE(runtime.logContains("zibbo: data/identity.xml: the store address "
                                    "\"javascript:alert(1)\" is not used"));
}

} // namespace
