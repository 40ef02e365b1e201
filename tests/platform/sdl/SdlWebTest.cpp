#include "platform/sdl/SdlWeb.h"

#include "support/BackendHarness.h"

#include <gtest/gtest.h>

namespace {

// Only refusals are tried here: an accepted address would start the system's browser.
TEST(SdlWebTest, RefusesAnythingButWebAddressesWithAReport) {
    BackendHarness harness;
    platform::SdlWeb web(harness.context());
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "example.org"}) {
        harness.logLines.clear();
        EXPECT_FALSE(web.openAddress(address)) << address;
        ASSERT_EQ(harness.logLines.size(), 1u) << address;
        EXPECT_NE(harness.logLines[0].find(address), std::string::npos) << harness.logLines[0];
    }
}

} // namespace
