/*
 * Checks the static bridge to Facebook and Twitter that sits on the social service: the conditions
 * it sets before sending anything, the traces it logs, and which of the caller's success, fail and
 * cancel calls it makes. A Facebook test usually goes through startFacebook(), passes calls made
 * by note(), and reads their names back with answersNoted(), which first delivers the posted
 * answers. Where the desktop service does not give the wanted answer, the test dispatches the
 * event itself before the posted one arrives.
 */
#include "vexa/bilumo/net/Lu2Social.h"

#include "support/ErrorReports.h"
#include "support/StaticsScope.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

using social = Lu2SocialService;

constexpr const char* FACEBOOK_ID = "123456789012345";

class Lu2SocialTest : public testing::Test {
protected:
    void SetUp() override { Lu2Social::define(); }

    // Online with Facebook started.
    void startFacebook() {
        // The connection and the id have to be in place before the start, which otherwise logs an
        // error instead of making Facebook active.
        Lu2Social::setConnexion(true);
        Lu2Social::facebook().id = FACEBOOK_ID;
        Lu2Social::facebookConnexionOnMobile();
        // A failed ASSERT leaves this helper but not the calling test, which would go on with
        // Facebook inactive.
        ASSERT_TRUE(Lu2Social::facebook().active());
    }
    // A call value that notes `name` when made.
    DynValue note(const std::string& name) {
        // The name is captured by value because the call is made after the argument is gone.
        return DynValue(makeFunction([this, name] { calls.push_back(name); }));
    }
    // Delivers the posted answers, then returns all names noted so far and not just the new ones.
    // A second use in the same test therefore repeats the earlier names, unless calls was cleared
    // in between.
    std::vector<std::string> answersNoted() {
        runtime.runPosted();
        return calls;
    }

    TestRuntime runtime;
    StaticsScope statics;
    std::vector<std::string> calls;
};

TEST_F(Lu2SocialTest, StartingFacebookNeedsAnIdAndTheConnectionAndHappensOnce) {
    Lu2Social::facebookConnexionOnMobile();
    const auto reports = errorReports(runtime.logLines());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0][0], "Erreur dans la fonction facebookConnexion() de Lu2Social");
    EXPECT_EQ(reports[0][1],
              "Connexion Impossible, aucun identifiant d'application n'a été donné.");

    Lu2Social::facebook().id = FACEBOOK_ID;
    runtime.clearLog();
    Lu2Social::facebookConnexionOnMobile(); // offline
    EXPECT_FALSE(Lu2Social::facebook().active());
    // The first flag of the trace follows the connection, and the last turns false once Facebook
    // is active. Offline the line ends in "false && true && true"; a second start while online
    // gives "true && true && false".
    EXPECT_EQ(
        runtime.logLines(),
        (std::vector<std::string>{"Connexion Facebook : 123456789012345 - false && true && true",
                                  "Connexion FaceBook : Erreur ( Pas de connexion Internet )"}));

    Lu2Social::setConnexion(true);
    Lu2Social::facebookConnexionOnMobile();
    EXPECT_TRUE(Lu2Social::facebook().active());
    // Cleared so that the exact comparison below sees just the lines of the second start.
    runtime.clearLog();
    Lu2Social::facebookConnexionOnMobile();
    EXPECT_EQ(
        runtime.logLines(),
        (std::vector<std::string>{"Connexion Facebook : 123456789012345 - true && true && false",
                                  "Connexion FaceBook : Erreur ( Facebook déjà activé )"}));
}

TEST_F(Lu2SocialTest, WithoutTheCreatedServiceFacebookIsNotSupported) {
    // Connection and id are set again after reset(), so the lacking service is the one condition
    // left to fail. Twitter depends on the same service and is refused too, although the bridge is
    // online.
    Lu2Social::reset();
    Lu2Social::setConnexion(true);
    Lu2Social::facebook().id = FACEBOOK_ID;
    Lu2Social::facebookConnexionOnMobile();
    EXPECT_FALSE(Lu2Social::facebook().active());
    EXPECT_TRUE(
        runtime.logContains("Connexion FaceBook : Erreur ( Service de partage non supporté )"));
    EXPECT_FALSE(Lu2Social::twitterFeed("hello"));
}

TEST_F(Lu2SocialTest, AnOfflineLogInCallsOnlyTheCancelCall) {
    startFacebook();
    // Facebook was started while online and stays started, so the connection alone stops this
    // log-in. It is looked at again for each request, not just at the start.
    Lu2Social::setConnexion(false);
    Lu2Social::facebookAuthenticate(note("success"), note("fail"), note("cancel"));
    EXPECT_EQ(answersNoted(), std::vector<std::string>{"cancel"});
    EXPECT_TRUE(runtime.logContains(
        "Authentification FaceBook : Erreur ( Internet ou Compatibilité impossible )"));
}

TEST_F(Lu2SocialTest, ALogInIsAnsweredLaterThenALoggedInUserSucceedsAtOnce) {
    startFacebook();
    Lu2Social::facebookAuthenticate(note("first"), note("fail"), note("cancel"));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(answersNoted(), std::vector<std::string>{"first"});
    EXPECT_TRUE(runtime.logContains("Authentification FaceBook : SUCCESS"));
    Lu2Social::facebookAuthenticate(note("again"), note("fail"), note("cancel"));
    // There is no runPosted() between the second log-in and this check: a user who is already
    // logged in gets the success call inside facebookAuthenticate() itself. Callers must therefore
    // be ready for both an immediate and a later answer.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "again"})) << "before it returns";
    EXPECT_TRUE(runtime.logContains("Authentification FaceBook : ALLREADY IN"));
}

TEST_F(Lu2SocialTest, AFailedLogInTracesTheMessageAndTheAdviceInOneTrace) {
    startFacebook();
    Lu2Social::facebookAuthenticate(note("success"), note("fail"), note("cancel"));
    // Sent by hand while the service's own loggedIn answer is still posted. The bridge makes the
    // fail call and stops listening, so the loggedIn that answersNoted() then delivers must not
    // add "success".
    Lu2Social::service().events().dispatch(social::LOG_IN_FAILED,
                                           DynValue::bag({{"errorMessage", "denied"}}));
    EXPECT_EQ(answersNoted(), std::vector<std::string>{"fail"}) << "the later answer is not heard";
    EXPECT_TRUE(runtime.logContains(
        "Authentification FaceBook : FAIL ( denied )\rConseil : Vérifiez que le device ne contient "
        "pas déjà un compte facebook déclaré.\rSi c'est le cas, assurez-vous que ce compte est "
        "calibré dans ceux ayant accès au \rdebug de l'application sur Facebook et qu'il autorise "
        "votre application à s'y connecter."));
}

TEST_F(Lu2SocialTest, TheFeedSendsEmptyCaptionAndMessageAndFillsTheParamInPlace) {
    startFacebook();
    const DynValue param = DynValue::bag({{"title", "\"cat\" & \"fire\""},
                                          {"description", "I offer my Zibbo!"},
                                          {"url", "https://zibbo.test/apps/zibbo/en"},
                                          {"image", "https://zibbo.test/apps/zibbo/en/icon.png"}});
    Lu2Social::facebookFeed(note("success"), note("fail"), note("cancel"), param);
    // The param is const, yet the bridge's changes show through it: the missing caption and
    // message are written into the caller's own bag as empty texts. This has happened by the time
    // facebookFeed() returns, before an answer is delivered.
    EXPECT_EQ(param.get("caption").text(), "");
    EXPECT_EQ(param.get("message").text(), "");
    EXPECT_EQ(answersNoted(), std::vector<std::string>{"success"});
    EXPECT_EQ(
        runtime.web().openedAddresses(),
        std::vector<std::string>{"https://www.facebook.com/dialog/feed?app_id=123456789012345"
                                 "&name=%22cat%22%20%26%20%22fire%22&caption=&message="
                                 "&description=I%20offer%20my%20Zibbo%21"
                                 "&link=https%3A%2F%2Fzibbo.test%2Fapps%2Fzibbo%2Fen"
                                 "&picture=https%3A%2F%2Fzibbo.test%2Fapps%2Fzibbo%2Fen%2Ficon.png"
                                 "&redirect_uri=https%3A%2F%2Fzibbo.test%2Fapps%2Fzibbo%2Fen"});
    EXPECT_TRUE(runtime.logContains("Feed FaceBook : \"cat\" & \"fire\" ,  , "));
    EXPECT_TRUE(runtime.logContains("I offer my Zibbo! , https://zibbo.test/apps/zibbo/en , "
                                    "https://zibbo.test/apps/zibbo/en/icon.png"));
    EXPECT_TRUE(runtime.logContains("Feed FaceBook : SUCCESS"));
}

TEST_F(Lu2SocialTest, WithoutTheGuardEveryDialogAndRequestCallsItsFailureAndSendsNothing) {
    // Being online is not enough: the guard also asks for an active Facebook, so each of the five
    // requests below stops there. The log-out takes no calls and just leaves its trace, which is
    // why five requests give four names.
    Lu2Social::setConnexion(true); // Facebook never started
    Lu2Social::facebookFeed(note("feed success"), note("feed fail"), note("feed cancel"), {});
    Lu2Social::facebookInvite("t", "m", note("invite success"), note("invite fail"));
    Lu2Social::facebookPhoto({}, "m", note("photo success"), note("photo fail"));
    Lu2Social::facebookGetUser(note("user success"), note("user fail"));
    Lu2Social::facebookLogout();
    EXPECT_EQ(answersNoted(),
              (std::vector<std::string>{"feed fail", "invite fail", "photo fail", "user fail"}));
    EXPECT_TRUE(runtime.web().openedAddresses().empty());
    for (const char* word : {"Feed", "Invite", "Photo", "Get User", "Log Out"}) {
        EXPECT_TRUE(runtime.logContains(
            std::string(word) + " FaceBook : Erreur ( Internet ou Compatibilité impossible )"))
            << word;
    }
}

TEST_F(Lu2SocialTest, AnAnsweredInvitationKeepsNoListenerForALaterFeed) {
    startFacebook();
    // The invitation and the feed wait for the same dialog event types. If the failed invitation
    // left its listener for dialogFinished behind, the later feed's success would also note
    // "invite success".
    Lu2Social::facebookInvite("Come", "Play", note("invite success"), note("invite fail"),
                              note("invite cancel"));
    EXPECT_EQ(answersNoted(), std::vector<std::string>{"invite fail"});
    EXPECT_TRUE(runtime.logContains(
        "Invite FaceBook : FAIL ( the desktop has no Facebook invitation dialog )"));
    Lu2Social::facebookFeed(note("feed success"), note("feed fail"), note("feed cancel"), {});
    EXPECT_EQ(answersNoted(), (std::vector<std::string>{"invite fail", "feed success"}));
    // One answer has to remove the listeners of all three types, not just that of the type which
    // arrived. The invitation ended with dialogFailed and the feed with dialogFinished, so both
    // ways out are covered.
    for (std::string_view type :
         {social::DIALOG_FINISHED, social::DIALOG_FAILED, social::DIALOG_CANCELLED}) {
        EXPECT_FALSE(Lu2Social::service().events().hasListener(type)) << type;
    }
}

TEST_F(Lu2SocialTest, TwoWaitingFeedsBothHearTheFirstAnswer) {
    startFacebook();
    // An answer does not say which feed it belongs to. The first dialogFinished reaches both
    // listeners, each makes its call and is gone, and the answer to the second feed finds none
    // left. That gives two names for two opened dialogs. The calls left out as empty values are
    // allowed.
    Lu2Social::facebookFeed(note("first"), {}, {}, {});
    Lu2Social::facebookFeed(note("second"), {}, {}, {});
    EXPECT_EQ(answersNoted(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(runtime.web().openedAddresses().size(), 2u);
}

TEST_F(Lu2SocialTest, TheTweetSheetOpensOnlyWhileTheBridgeIsOnline) {
    // No connection has been set yet, and the bridge counts as offline until then. Facebook is not
    // started anywhere in this test, as a tweet does not need it.
    EXPECT_FALSE(Lu2Social::twitterFeed("#myZibbo \"cat\" and \"fire\":"));
    EXPECT_TRUE(runtime.logContains("Feed Twitter : Erreur ( Pas d'Internet )"));
    EXPECT_TRUE(runtime.web().openedAddresses().empty());
    Lu2Social::setConnexion(true);
    EXPECT_TRUE(Lu2Social::twitterFeed("#myZibbo \"cat\" and \"fire\":"));
    EXPECT_EQ(runtime.web().openedAddresses(),
              std::vector<std::string>{"https://twitter.com/intent/tweet?text="
                                       "%23myZibbo%20%22cat%22%20and%20%22fire%22%3A"});
    // Still online, but the browser refuses: the result is false with a trace of its own, and the
    // refused address is not added to the opened ones, so their number stays at 1.
    runtime.web().setBrowser(false);
    EXPECT_FALSE(Lu2Social::twitterFeed("#myZibbo"));
    EXPECT_TRUE(runtime.logContains("Feed Twitter : Erreur ( Twitter non accessible )"));
    EXPECT_EQ(runtime.web().openedAddresses().size(), 1u);
}

TEST_F(Lu2SocialTest, TheDesktopProfileRequestFailsWithItsMessage) {
    startFacebook();
    Lu2Social::facebookGetUser(note("success"), note("fail"), true);
    EXPECT_EQ(answersNoted(), std::vector<std::string>{"fail"});
    EXPECT_TRUE(runtime.logContains(
        "Get User FaceBook : FAIL ( the desktop has no access to the Facebook profile )"));
    // A failed request stores no user, so code that reads user() has to check it first.
    EXPECT_FALSE(Lu2Social::facebook().user());
}

TEST_F(Lu2SocialTest, AProfileAnswerFillsANewUser) {
    startFacebook();
    Lu2Social::facebookGetUser(note("success"), note("fail"));
    // The desktop service would answer with a failure, so a successful answer is dispatched here
    // while the bridge still listens. Dispatching is immediate, which is why calls can be checked
    // without runPosted().
    Lu2Social::service().events().dispatch(
        social::REQUEST_ANSWERED, DynValue::bag({{"data", DynValue::bag({{"id", "7"},
                                                                         {"name", "Ann"},
                                                                         {"email", "a@x.test"},
                                                                         {"location", "Lyon"},
                                                                         {"username", "ann"}})}}));
    EXPECT_EQ(calls, std::vector<std::string>{"success"});
    const auto& user = Lu2Social::facebook().user();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->id, "7");
    EXPECT_EQ(user->name, "Ann");
    EXPECT_EQ(user->mail, "a@x.test");
    EXPECT_EQ(user->location, "Lyon");
    // The answer has no gender, which gives an empty text and not "undefined". The avatar path is
    // empty because no avatar was asked for.
    EXPECT_EQ(user->gender, "");
    EXPECT_EQ(user->avatarPath, "");
    EXPECT_EQ(answersNoted(), std::vector<std::string>{"success"})
        << "the desktop's answer comes too late";
}

// The mobile form of the answer, with the avatar: the picture service's address of the user
// name is downloaded and decoded before the success call; a failed download makes no call.
TEST_F(Lu2SocialTest, TheAvatarIsDownloadedAndDecodedBeforeTheSuccessCall) {
    startFacebook();
    Lu2Social::isMobile = true;
    // In the mobile form the user is the first entry of the friends list inside data. The place is
    // called locationName, and username and work lie one level deeper, under properties.
    const DynValue answer = DynValue::bag(
        {{"data", DynValue::bag({{"friends",
                                  DynValue::list({DynValue::bag(
                                      {{"id", "9"},
                                       {"name", "Bo"},
                                       {"locationName", "Nantes"},
                                       {"properties", DynValue::bag({{"username", "bo.b"},
                                                                     {"work", "Zibbo"}})}})})}})}});
    // The failing pass runs first, so it shows that no avatar is set by a failed download, and the
    // checks after the loop see the picture of the second pass.
    for (bool fails : {true, false}) {
        calls.clear();
        Lu2Social::facebookGetUser(note("success"), note("fail"), true);
        Lu2Social::service().events().dispatch(social::REQUEST_ANSWERED, answer);
        const std::string avatar = "https://graph.facebook.com/bo.b/picture";
        // The address is made from the username under properties, here bo.b. The exact comparison
        // also shows that the failed download of the first pass is no longer pending in the
        // second.
        ASSERT_EQ(runtime.network().pendingDownloads(), std::vector<std::string>{avatar});
        EXPECT_TRUE(runtime.logContains("Get User Avatar : " + avatar));
        // Taken before the download ends and read again after it: the picture has to appear on
        // this same user, not on a new one.
        const auto user = Lu2Social::facebook().user();
        EXPECT_EQ(user->location, "Nantes");
        EXPECT_EQ(user->work, "Zibbo");
        if (fails) {
            runtime.network().failDownload(avatar, "the address answered with the status 404");
        } else {
            runtime.network().completeDownload(avatar,
                                               TestGpuDisplay::pictureBytes(3, 2, 0xff0000ff));
        }
        // This also delivers the desktop service's own requestFailed. The bridge has its answer
        // already, so no "fail" may be noted in either pass.
        runtime.runPosted();
        EXPECT_EQ(calls, fails ? std::vector<std::string>{} : std::vector<std::string>{"success"});
        EXPECT_EQ(user->avatar != nullptr, !fails);
    }
    ASSERT_TRUE(Lu2Social::facebook().user()->avatar);
    EXPECT_EQ(Lu2Social::facebook().user()->avatar->width, 3);
}

TEST_F(Lu2SocialTest, TheOwnMonitorSetsTheStateAndCallsTheChangeCall) {
    std::vector<std::string> changes;
    // Set before the monitor starts so that its first report is noted as well.
    Lu2Social::callChangeConnexion =
        DynValue(makeFunction([&](DynValue state) { changes.push_back(state.text()); }));
    Lu2Social::defineCheckConnexion(true);
    EXPECT_TRUE(Lu2Social::connexion()) << "the default until the first report";
    // The first report arrives with the posted deliveries. The test network is not available until
    // setAvailable(true), so the state goes from the default true to false and then back, and the
    // change call hears "false" and "true".
    runtime.runPosted();
    EXPECT_FALSE(Lu2Social::connexion());
    runtime.network().setAvailable(true);
    runtime.runPosted();
    EXPECT_TRUE(Lu2Social::connexion());
    EXPECT_EQ(changes, (std::vector<std::string>{"false", "true"}));
    EXPECT_TRUE(runtime.logContains("Changement de Connection : true"));
}

} // namespace
