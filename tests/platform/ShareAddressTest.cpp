/*
 * Pins down the addresses the share functions build and the events the desktop's social service
 * answers with. The first tests compare percent-encoded text and whole addresses character by
 * character, since one unescaped "&" or "#" would cut a text short. The fixture at the end listens
 * to four social event types and writes each event down as one line. Calls into the service only
 * post their answers, so a test has to run the posted tasks before it looks at what was heard.
 */
#include "platform/ShareAddress.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

struct Encoding {
    const char* text;
    const char* encoded;
};

class PercentEncodeTest : public testing::TestWithParam<Encoding> {};

// Everything outside letters, digits and "-._~" is escaped byte by byte with uppercase hex digits.
// The "é" of the cases is two bytes in UTF-8, C3 A9, and so becomes "%C3%A9"; the film clapper
// takes four escapes. A space becomes "%20" and not "+", and a real "+" becomes "%2B", so the two
// cannot be confused.
TEST_P(PercentEncodeTest, LeavesOnlyUnreservedCharactersAsThemselves) {
    EXPECT_EQ(platform::percentEncode(GetParam().text), GetParam().encoded);
}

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

TEST(ShareAddressTest, TheTweetIntentCarriesTheWholeTextAsOneValue) {
    EXPECT_EQ(platform::tweetAddress("#myZibbo \"cat\" and \"fire\" in film:"),
              "https://twitter.com/intent/tweet?text="
              "%23myZibbo%20%22cat%22%20and%20%22fire%22%20in%20film%3A");
    // The space after the colon counts as part of the text: it must arrive as a final "%20" and
    // not be trimmed.
    EXPECT_EQ(platform::tweetAddress("#maZibbo \"chat\" et \"feu\" en jeu vidéo : "),
              "https://twitter.com/intent/tweet?text="
              "%23maZibbo%20%22chat%22%20et%20%22feu%22%20en%20jeu%20vid%C3%A9o%20%3A%20");
}

TEST(ShareAddressTest, TheFeedDialogCarriesTheIdAndTheSixTextsInOrder) {
    // The empty second text still gives its parameter, as "caption=". The fifth text is used
    // twice, as `link` and again as `redirect_uri`, so the address holds one parameter more than
    // texts plus the id.
    const platform::FeedTexts texts{
        "\"a&b\"", "", "m?", "I offer", "https://x.test/apps/zibbo/en", "https://x.test/i.png"};
    EXPECT_EQ(platform::feedDialogAddress("123456789012345", texts),
              "https://www.facebook.com/dialog/feed?app_id=123456789012345&name=%22a%26b%22"
              "&caption=&message=m%3F&description=I%20offer"
              "&link=https%3A%2F%2Fx.test%2Fapps%2Fzibbo%2Fen&picture=https%3A%2F%2Fx.test%2Fi.png"
              "&redirect_uri=https%3A%2F%2Fx.test%2Fapps%2Fzibbo%2Fen");
}

// The desktop's social service: the browser does the sharing, answers come later.
class BrowserWebTest : public testing::Test {
protected:
    void SetUp() override {
        for (std::string_view type :
             {platform::social::LOGGED_IN, platform::social::REQUEST_FAILED,
              platform::social::DIALOG_FINISHED, platform::social::DIALOG_FAILED}) {
            // An event without an `errorMessage` is written down with the text "undefined". That
            // is how the tests tell a plain success from a failure that carries a message.
            web().socialEvents().addListener(type, [this, type](const DynValue& event) {
                heard.push_back(std::string(type) + " " + event.get("errorMessage").text());
            });
        }
    }
    TestWeb& web() { return runtime.web(); }

    TestRuntime runtime;
    std::vector<std::string> heard;
};

TEST_F(BrowserWebTest, TheLogInIsAnsweredAsLoggedInInADeliveryOfItsOwn) {
    EXPECT_FALSE(web().facebookLoggedIn());
    web().facebookLogIn("email");
    // Nothing may be heard inside the call itself; the answer comes only when the posted tasks
    // run.
    EXPECT_TRUE(heard.empty());
    runtime.runPosted();
    EXPECT_EQ(heard, std::vector<std::string>{"loggedIn undefined"});
    EXPECT_TRUE(web().facebookLoggedIn());
    web().facebookLogOut();
    EXPECT_FALSE(web().facebookLoggedIn());
}

TEST_F(BrowserWebTest, TheFeedOpensItsDialogOnceFacebookIsStarted) {
    // This first feed comes before `startFacebook`, so it must fail and open nothing. The same
    // feed after the start is the one that opens an address, with the id 42 in it.
    web().facebookFeed({"t", "", "", "d", "https://x.test/", "https://x.test/i.png"});
    web().startFacebook("42");
    web().facebookFeed({"t", "", "", "d", "https://x.test/", "https://x.test/i.png"});
    runtime.runPosted();
    ASSERT_EQ(web().openedAddresses().size(), 1u);
    // `rfind` with position 0 can match only at the very start, so a result of 0 means "begins
    // with".
    EXPECT_EQ(
        web().openedAddresses()[0].rfind("https://www.facebook.com/dialog/feed?app_id=42&", 0), 0u);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].rfind("dialogFailed ", 0), 0u);
    EXPECT_EQ(heard[1], "dialogFinished undefined");
}

TEST_F(BrowserWebTest, WhatTheDesktopCannotDoFailsWithAMessageSayingSo) {
    web().facebookRequestProfile();
    web().facebookPhoto(DynValue(), "");
    runtime.runPosted();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], "requestFailed the desktop has no access to the Facebook profile");
    EXPECT_EQ(heard[1].rfind("requestFailed the desktop cannot post", 0), 0u);
    EXPECT_TRUE(web().openedAddresses().empty());
}

} // namespace
