/*
 * Checks which addresses count as web addresses and how a refused one is reported. The scheme is
 * compared without regard to case, something must follow the "//", and a space or control
 * character anywhere refuses the address.
 */
#include "platform/WebAddress.h"

#include <gtest/gtest.h>

namespace {

using platform::isWebAddress;

TEST(WebAddressTest, OnlyHttpAndHttpsAddressesPass) {
    struct Case {
        const char* address;
        bool accepted;
    };
    const Case CASES[] = {
        {"http://example.org", true},
        {"https://example.org/page?a=1&b=%20", true},
        {"HTTPS://Example.org", true},
        {"Http://example.org", true},
        {"http://", false},
        {"https://", false},
        {"javascript:alert(1)", false},
        {"javascript:http://example.org", false},
        {"file:///etc/passwd", false},
        {"ftp://example.org", false},
        {"mailto:someone@example.org", false},
        {"example.org", false},
        {"", false},
        {" http://example.org", false},
        {"http://example.org/a b", false},
        {"http://example.org/\nline", false},
        {"http://example.org/\x7f", false},
        {"httpx://example.org", false},
    };
    for (const Case& entry : CASES) {
        EXPECT_EQ(isWebAddress(entry.address), entry.accepted) << '"' << entry.address << '"';
    }
}

TEST(WebAddressTest, ReportKeepsToOneLine) {
    // Each line break, carriage return and tab becomes one "?", while the plain space stays. A
    // refused address therefore cannot add lines of its own to the report.
    const std::string report = platform::refusedAddressReport("javascript:a\nb\r\tc d");
    EXPECT_EQ(report, "zibbo: address not opened, only http and https addresses are: "
                      "\"javascript:a?b??c d\"");
}

} // namespace
