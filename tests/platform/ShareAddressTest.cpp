/*
 * Checks how text is made fit for a web address, first one value at a time and then as a whole
 * query built from name and value pairs.
 */
#include "platform/ShareAddress.h"

#include <gtest/gtest.h>

namespace {

struct Encoding {
    const char* text;
    const char* encoded;
};

class PercentEncodeTest : public testing::TestWithParam<Encoding> {};

TEST_P(PercentEncodeTest, LeavesOnlyUnreservedCharactersAsThemselves) {
    EXPECT_EQ(platform::percentEncode(GetParam().text), GetParam().encoded);
}

// Letters, digits and "-._~" stay; other characters become %XX for each UTF-8 byte, so 'é' gives
// the two bytes %C3%A9. A space becomes %20 and not '+', and a real '+' becomes %2B.
INSTANTIATE_TEST_SUITE_P(Cases, PercentEncodeTest,
                         testing::Values(Encoding{"", ""}, Encoding{"AZaz09-._~", "AZaz09-._~"},
                                         Encoding{"a&b=c", "a%26b%3Dc"}, Encoding{"#tag", "%23tag"},
                                         Encoding{"why?", "why%3F"}, Encoding{"100%", "100%25"},
                                         Encoding{"two words", "two%20words"},
                                         Encoding{"a+b", "a%2Bb"},
                                         Encoding{"\"quoted\" 'too'", "%22quoted%22%20%27too%27"},
                                         Encoding{"été", "%C3%A9t%C3%A9"},
                                         Encoding{"Ça", "%C3%87a"}, Encoding{"🎬", "%F0%9F%8E%AC"},
                                         Encoding{"one\ntwo\r", "one%0Atwo%0D"},
                                         Encoding{"/apps:1", "%2Fapps%3A1"}));

// Without parameters no '?' is added. An empty value keeps its name and '=', and the base address
// itself is not encoded.
TEST(ShareAddressTest, TheQueryKeepsItsOrderAndEncodesEveryValue) {
    EXPECT_EQ(platform::addressWithQuery("https://x.test/share", {}), "https://x.test/share");
    EXPECT_EQ(
        platform::addressWithQuery("https://x.test/share",
                                   {{"text", "a&b=c"}, {"empty", ""}, {"u", "https://y.test/"}}),
        "https://x.test/share?text=a%26b%3Dc&empty=&u=https%3A%2F%2Fy.test%2F");
}

} // namespace
