/*
 * Checks which addresses SdlWeb::openAddress() takes and what it logs, without starting a browser.
 * A refusal returns false and logs one line naming the address; an accepted address returns true
 * and, under either option tried here, is logged.
 */
#include "platform/sdl/SdlWeb.h"

#include "support/BackendHarness.h"

#include <gtest/gtest.h>

namespace {

// Only refusals are tried here: an accepted address would start the system's browser.
TEST(SdlWebTest, RefusesAnythingButWebAddressesWithAReport) {
    BackendHarness harness;
    platform::SdlWeb web(harness.context());
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "example.org"}) {
        // One harness serves all three addresses, so the count of one needs an empty log each
        // time.
        harness.logLines.clear();
        EXPECT_FALSE(web.openAddress(address)) << address;
        ASSERT_EQ(harness.logLines.size(), 1u) << address;
        EXPECT_NE(harness.logLines[0].find(address), std::string::npos) << harness.logLines[0];
    }
}

TEST(SdlWebTest, WithoutABrowserAnAcceptedAddressIsLoggedInstead) {
    for (bool headless : {false, true}) {
        BackendHarness harness;
        // Exactly one option is set per round, which shows that each suffices alone.
        harness.options.noBrowser = !headless;
        harness.options.headless = headless;
        platform::SdlWeb web(harness.context());
        EXPECT_TRUE(web.openAddress("https://example.org/a?b=%20"));
        EXPECT_EQ(harness.logLines,
                  std::vector<std::string>{
                      "zibbo: address for the browser, not opened: https://example.org/a?b=%20"});
    }
}

} // namespace
