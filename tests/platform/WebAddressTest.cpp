/*
 * Checks, by tables of accepted and refused texts, which addresses count as web addresses and
 * which texts are host names, then the wording of the report on a refused address. The rows use
 * EXPECT and print their text, so one wrong row does not hide those after it. longName() supplies
 * hosts on both sides of the length limit.
 */
#include "platform/WebAddress.h"

#include <gtest/gtest.h>
#include <string>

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

// A name of three labels of 63 letters and one of `last`: 192 characters and `last`.
std::string longName(std::size_t last) {
    const std::string label(63, 'a');
    return label + "." + label + "." + label + "." + std::string(last, 'b');
}

TEST(WebAddressTest, AHostNameCarriesNothingButItsLabelsAndAPort) {
    struct Case {
        std::string host;
        bool accepted;
    };
    // Limits are tried from both sides: a label of 63 characters passes and one of 64 fails, port
    // 65535 passes and 65536 fails. A whole name passes at 192 + 61 = 253 characters and fails at
    // 192 + 62 = 254, although its last label is short enough in both.
    const Case CASES[] = {
        {"mastodon.social", true},
        {"Fosstodon.ORG", true},
        {"social.example-1.org", true},
        {"localhost", true},
        {"127.0.0.1:8080", true},
        {"host.test:65535", true},
        {std::string(63, 'a') + ".test", true},
        {"", false},
        {".", false},
        {"mastodon.social.", false},
        {".mastodon.social", false},
        {"a..b", false},
        {"-bad.test", false},
        {"bad-.test", false},
        {"under_score.test", false},
        {"host.test:", false},
        {"host.test:65536", false},
        {"host.test:123456", false},
        {"host.test:8a", false},
        {"evil.test/path", false},
        {"user@evil.test", false},
        {"evil.test?x=1", false},
        {"evil.test#x", false},
        {"two words.test", false},
        {"line\n.test", false},
        {"été.test", false},
        {std::string(64, 'a') + ".test", false},
        {longName(61), true},
        {longName(62), false},
    };
    for (const Case& entry : CASES) {
        EXPECT_EQ(platform::isHostName(entry.host), entry.accepted) << '"' << entry.host << '"';
    }
}

TEST(WebAddressTest, ReportKeepsToOneLine) {
    const std::string report = platform::refusedAddressReport("javascript:a\nb\r\tc d");
    EXPECT_EQ(report, "zibbo: address not opened, only http and https addresses are: "
                      "\"javascript:a?b??c d\"");
}

} // namespace
