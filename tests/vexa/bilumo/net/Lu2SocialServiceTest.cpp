/*
 * Checks the desktop's Facebook service through the events it sends and the addresses it opens.
 * SetUp() adds one listener to each of four event types, and each event heard is noted as its type
 * followed by its errorMessage, which reads "undefined" when there is none. Answers are posted, so
 * a test calls the service, lets runPosted() deliver them and then compares the notes.
 */
#include "vexa/bilumo/net/Lu2SocialService.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

// The desktop's social service: the browser does the sharing, answers come later.
class Lu2SocialServiceTest : public testing::Test {
protected:
    void SetUp() override {
        for (std::string_view type :
             {Lu2SocialService::LOGGED_IN, Lu2SocialService::REQUEST_FAILED,
              Lu2SocialService::DIALOG_FINISHED, Lu2SocialService::DIALOG_FAILED}) {
            // The loop variable is captured by value because the listener runs long after the loop
            // has ended.
            service.events().addListener(type, [this, type](const DynValue& event) {
                heard.push_back(std::string(type) + " " + event.get("errorMessage").text());
            });
        }
    }
    const std::vector<std::string>& opened() { return runtime.web().openedAddresses(); }

    // Declared before the service, so it is built first and destroyed last.
    TestRuntime runtime;
    Lu2SocialService service;
    std::vector<std::string> heard;
};

TEST_F(Lu2SocialServiceTest, TheLogInIsAnsweredAsLoggedInInADeliveryOfItsOwn) {
    EXPECT_FALSE(service.facebookLoggedIn());
    service.facebookLogIn("email");
    EXPECT_TRUE(heard.empty());
    runtime.runPosted();
    EXPECT_EQ(heard, std::vector<std::string>{"loggedIn undefined"});
    EXPECT_TRUE(service.facebookLoggedIn());
    // Logging out takes effect at once, with no delivery to wait for.
    service.facebookLogOut();
    EXPECT_FALSE(service.facebookLoggedIn());
}

TEST_F(Lu2SocialServiceTest, TheFeedOpensItsDialogWithTheIdAndTheSixTextsInOrder) {
    // The text, caption, message, description, link, picture, id and host.
    const Lu2ShareValues texts{"\"a&b\"",
                               "",
                               "m?",
                               "I offer",
                               "https://x.test/apps/zibbo/en",
                               "https://x.test/i.png",
                               "",
                               "ignored.test"};
    // This call comes before startFacebook() and fails, the second opens the dialog. Both answers
    // arrive in the order of the calls.
    service.facebookFeed(texts);
    service.startFacebook("123456789012345");
    service.facebookFeed(texts);
    runtime.runPosted();
    // The host does not reach the address, an empty caption or message stays as an empty
    // parameter, and the link is used twice, as link and as redirect_uri.
    EXPECT_EQ(opened(),
              std::vector<std::string>{
                  "https://www.facebook.com/dialog/feed?app_id=123456789012345&name=%22a%26b%22"
                  "&caption=&message=m%3F&description=I%20offer"
                  "&link=https%3A%2F%2Fx.test%2Fapps%2Fzibbo%2Fen"
                  "&picture=https%3A%2F%2Fx.test%2Fi.png"
                  "&redirect_uri=https%3A%2F%2Fx.test%2Fapps%2Fzibbo%2Fen"});
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "dialogFailed Facebook was not started with an application id",
                         "dialogFinished undefined"}));
}

TEST_F(Lu2SocialServiceTest, AFeedTheBrowserDoesNotTakeFails) {
    service.startFacebook("42");
    runtime.web().setBrowser(false);
    service.facebookFeed({});
    runtime.runPosted();
    EXPECT_EQ(heard,
              std::vector<std::string>{"dialogFailed the browser did not take the feed dialog"});
}

TEST_F(Lu2SocialServiceTest, WhatTheDesktopCannotDoFailsWithAMessageSayingSo) {
    // The failure type depends on the call: profile and photo answer with requestFailed, the
    // invitation with dialogFailed.
    service.facebookRequestProfile();
    service.facebookPhoto(DynValue(), "");
    service.facebookInvite("m", "t");
    runtime.runPosted();
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "requestFailed the desktop has no access to the Facebook profile",
                         "requestFailed the desktop cannot post a picture to Facebook",
                         "dialogFailed the desktop has no Facebook invitation dialog"}));
    EXPECT_TRUE(opened().empty());
}

} // namespace
