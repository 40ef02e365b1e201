#include "appRun_ZZZ/ZZZScene.h"
#include "integration/ApplicationFixture.h"
#include "integration/DeployedIdentity.h"
#include "platform/ShareAddress.h"
#include "support/EnvironmentScope.h"
#include "vexa/bilumo/net/Lu2Social.h"
#include "vexa/bilumoStr/Lu2StrImage.h"
#include "vexa/lumo/net/LuHTML.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using platform::DialogRecord;
using platform::percentEncode;

const std::string FEED = "https://www.facebook.com/dialog/feed?app_id=" + deployed::FACEBOOK_ID;
const std::string SHARER = "https://www.facebook.com/sharer/sharer.php?u=";
// Already percent-encoded, because it is used as a parameter's value inside another address: %3A
// is a colon and %2F a slash. FEED and TWEET are the addresses themselves and stay plain.
const std::string SITE = "https%3A%2F%2Fzibbo-app.net%2Fapps%2Fzibbo";
const std::string TWEET = "https://twitter.com/intent/tweet?text=";

// The combination screen's share buttons on the real data, the network as the test sets it.
class SharingTest : public ApplicationFixture {
protected:
    explicit SharingTest(const char* language = "en") : ApplicationFixture(inLanguage(language)) {}
    ~SharingTest() override { std::filesystem::remove_all(configFolder); }

    void boot(bool online) {
        runtime.network().setAvailable(online);
        ASSERT_GT(bootToScreen(), 0);
    }
    void goOnline() {
        runtime.network().setAvailable(true);
        frames(1);
    }
    // Taps a share button, lets the answers come and closes the alert it showed, which would
    // keep the taps that follow from the screen.
    void share(const std::shared_ptr<Lu2StrImage>& button) {
        tapOn(*button);
        frames(2);
        if (runtime.dialogs().showing()) {
            ASSERT_TRUE(runtime.dialogs().answer(0));
            frames(1);
        }
    }
    std::ptrdiff_t prompts() {
        return std::count_if(runtime.dialogs().shown().begin(), runtime.dialogs().shown().end(),
                             [](const DialogRecord& record) { return record.buttons.size() == 3; });
    }
    std::vector<DialogRecord> alerts() {
        std::vector<DialogRecord> found;
        for (const DialogRecord& record : runtime.dialogs().shown()) {
            if (record.buttons.size() < 3) {
                found.push_back(record);
            }
        }
        return found;
    }
    const std::vector<std::string>& opened() { return runtime.web().openedAddresses(); }
    static std::vector<std::shared_ptr<Lu2StrImage>> shareButtons() {
        const ZZZScene::Elements& e = ZZZScene::elements();
        return {e.buttonFacebook, e.buttonTwitter, e.buttonBluesky, e.buttonMastodon};
    }
    // The person's settings, in a configuration folder of this test alone.
    std::string settingsPath() const { return (configFolder / "zibbo/settings.json").string(); }
    void writeSettings(const std::string& json) {
        std::filesystem::create_directories(configFolder / "zibbo");
        std::ofstream(settingsPath()) << json;
    }

    const DialogRecord prompt{"Do you like Zibbo? ",
                              " You can give it a note and leave a comment. ",
                              {" Sure! ", " Later... ", " Nope!"}};
    const std::filesystem::path configFolder =
        std::filesystem::path(testing::TempDir()) /
        ("zibbo_config_" +
         std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
         std::to_string(getpid()));
    EnvironmentScope config{"XDG_CONFIG_HOME", configFolder.c_str()};
};

TEST_F(SharingTest, WithoutAConnectionEveryButtonShowsTheNoShareAlertAndSendsNothing) {
    runtime.network().setAvailable(true); // reachable, but not yet reported
    ASSERT_GT(bootToScreen(), 0);
    runtime.network().setAvailable(false);
    frames(1);
    for (const auto& button : shareButtons()) {
        share(button);
    }
    const DialogRecord noShare{"Sharing impossible ", " You're not connected to Internet", {"OK"}};
    EXPECT_EQ(alerts(), std::vector<DialogRecord>(4, noShare));
    EXPECT_TRUE(opened().empty());
}

// Each network whose page the browser does not take says so with its own alert; the Facebook
// sharer, like the feed dialog, fails silently.
TEST_F(SharingTest, APageTheBrowserDoesNotTakeShowsItsNetworksAlert) {
    boot(true);
    runtime.web().setBrowser(false);
    for (const auto& button : shareButtons()) {
        share(button);
    }
    EXPECT_EQ(alerts(),
              (std::vector<DialogRecord>{
                  {"Sharing impossible ", " Twitter isn't accessible on your device", {"OK"}},
                  {"Sharing impossible ", " Bluesky can't be opened on your device", {"OK"}},
                  {"Sharing impossible ", " Mastodon can't be opened on your device", {"OK"}}}));
}

// Bluesky and Mastodon carry the tweet's text, encoded as for Twitter, to their own hosts;
// Mastodon to the server of the person's settings when they name one.
TEST_F(SharingTest, BlueskyAndMastodonGetTheTweetOnTheirHosts) {
    boot(true);
    ZZZScene::changeWord1();
    ZZZScene::changeWord2();
    ZZZScene::changeMedia();
    for (const auto& button :
         {ZZZScene::elements().buttonTwitter, ZZZScene::elements().buttonBluesky,
          ZZZScene::elements().buttonMastodon}) {
        share(button);
    }
    ASSERT_EQ(opened().size(), 3u);
    const std::string text = opened()[0].substr(TWEET.size());
    EXPECT_EQ(text.rfind("%23myZibbo%20%22" +
                             percentEncode(ZZZScene::combination().entry(ZZZCombination::WORD1)),
                         0),
              0u)
        << text;
    EXPECT_EQ(opened()[1], "https://bsky.app/intent/compose?text=" + text);
    EXPECT_EQ(opened()[2], "https://mastodon.social/share?text=" + text);

    writeSettings(R"({"mastodonInstance": "fosstodon.org"})");
    stop();
    boot(true);
    share(ZZZScene::elements().buttonMastodon);
    EXPECT_EQ(opened().back().rfind("https://fosstodon.org/share?text=%23myZibbo%20%22", 0), 0u)
        << opened().back();
}

// A settings file that cannot be used is reported at the start and changes nothing.
TEST_F(SharingTest, ABrokenSettingsFileIsReportedAndMastodonKeepsItsDefault) {
    writeSettings(R"({"mastodonInstance": "evil.test/phish?x=")");
    boot(true);
    EXPECT_TRUE(runtime.logContains("zibbo: settings file " + settingsPath() +
                                    " not used, the defaults apply: it is not valid JSON"));
    share(ZZZScene::elements().buttonMastodon);
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0].rfind("https://mastodon.social/share?text=", 0), 0u) << opened()[0];
    EXPECT_TRUE(alerts().empty());
}

// The shipped data has no Facebook id: the Facebook button opens the sharer page of the link,
// without a log-in. Before any roll every slot shows the placeholder; the English tweet ends in
// ":".
TEST_F(SharingTest, TheEnglishAddressesOfTheUnrolledScreen) {
    boot(true);
    share(ZZZScene::elements().buttonTwitter);
    share(ZZZScene::elements().buttonFacebook);
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(opened(), (std::vector<std::string>{
                            TWEET + "%23myZibbo%20%22...%22%20and%20%22...%22%20in%20...%3A",
                            SHARER + SITE + "%2Fen"}));
    EXPECT_FALSE(Lu2Social::facebook().active());
    EXPECT_FALSE(runtime.logContains("Erreur dans la fonction")) << "no start without an id";
}

// With a Facebook id the button logs in and opens the feed dialog of that application.
TEST_F(SharingTest, WithAFacebookIdTheFeedDialogOpensAfterTheLogIn) {
    deployed::useIdentity(runtime);
    boot(false);
    goOnline(); // Facebook was not started offline: the share starts it
    share(ZZZScene::elements().buttonFacebook);
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(opened(), (std::vector<std::string>{
                            FEED +
                            "&name=%22...%22%20and%20%22...%22%20in%20...&caption=&message="
                            "&description=I%20offer%20my%20Zibbo%21&link=" +
                            SITE + "%2Fen&picture=" + SITE +
                            "%2Fen%2Ficon.png&redirect_uri=" + SITE + "%2Fen"}));
    EXPECT_TRUE(Lu2Social::facebook().active());
}

// Nothing that the shipped data makes the program open or write carries a placeholder id.
TEST_F(SharingTest, NoAddressOfTheShippedDataCarriesAPlaceholder) {
    for (int launch = 1; launch <= 2; ++launch) {
        boot(true);
        share(ZZZScene::elements().buttonFacebook);
        share(ZZZScene::elements().buttonTwitter);
        stop();
    }
    ASSERT_EQ(opened().size(), 4u);
    for (const std::string& line : runtime.logLines()) {
        EXPECT_EQ(line.find("000000000"), std::string::npos) << line;
    }
    for (const std::string& address : opened()) {
        EXPECT_EQ(address.find("000000000"), std::string::npos) << address;
    }
}

TEST_F(SharingTest, TheTextsFollowTheDrawnCombinationAndOmitAHiddenMedia) {
    deployed::useIdentity(runtime);
    boot(true);
    ZZZScene::changeWord1();
    ZZZScene::changeWord2();
    ZZZScene::changeMedia();
    const std::string word1 = percentEncode(ZZZScene::combination().entry(ZZZCombination::WORD1));
    const std::string word2 = percentEncode(ZZZScene::combination().entry(ZZZCombination::WORD2));
    const std::string media = percentEncode(ZZZScene::combination().entry(ZZZCombination::MEDIA));
    share(ZZZScene::elements().buttonTwitter);
    ZZZScene::toggleMedia();
    share(ZZZScene::elements().buttonTwitter);
    share(ZZZScene::elements().buttonFacebook);
    ASSERT_EQ(opened().size(), 3u);
    EXPECT_EQ(opened()[0], TWEET + "%23myZibbo%20%22" + word1 + "%22%20and%20%22" + word2 +
                               "%22%20in%20" + media + "%3A");
    EXPECT_EQ(opened()[1],
              TWEET + "%23myZibbo%20%22" + word1 + "%22%20and%20%22" + word2 + "%22%3A");
    EXPECT_EQ(opened()[2].rfind(
                  FEED + "&name=%22" + word1 + "%22%20and%20%22" + word2 + "%22&caption=", 0),
              0u)
        << opened()[2];
}

// TEST_F constructs its fixture without arguments, so a second language needs a class of its own.
class FrenchSharingTest : public SharingTest {
protected:
    FrenchSharingTest() : SharingTest("fr") {}
};

// The French tweet ends in " : " and the feed's page in "/fr".
TEST_F(FrenchSharingTest, TheFrenchAddressesOfTheUnrolledScreen) {
    boot(true);
    share(ZZZScene::elements().buttonFacebook);
    EXPECT_EQ(opened(), std::vector<std::string>{SHARER + SITE + "%2Ffr"});
    stop();
    runtime.web().clear();
    deployed::useIdentity(runtime);
    boot(true);
    ASSERT_EQ(prompts(), 1) << "the second launch asks for a rating";
    ASSERT_TRUE(runtime.dialogs().answer(1));
    frames(1);
    share(ZZZScene::elements().buttonTwitter);
    share(ZZZScene::elements().buttonFacebook);
    EXPECT_EQ(opened(), (std::vector<std::string>{
                            TWEET + "%23maZibbo%20%22...%22%20et%20%22...%22%20en%20...%20%3A%20",
                            FEED +
                                "&name=%22...%22%20et%20%22...%22%20en%20...&caption=&message="
                                "&description=Je%20propose%20ma%20Zibbo%20%21&link=" +
                                SITE + "%2Ffr&picture=" + SITE +
                                "%2Fen%2Ficon.png&redirect_uri=" + SITE + "%2Ffr"}));
}

TEST_F(FrenchSharingTest, TheNoShareAlertSpeaksFrench) {
    // Offline from the start, unlike the English test, which loses its connection after the boot.
    boot(false);
    share(ZZZScene::elements().buttonTwitter);
    const DialogRecord noShare{
        "Impossible de partager ", " Vous n'êtes pas connecté à Internet", {"OK"}};
    EXPECT_EQ(alerts(), std::vector<DialogRecord>{noShare});
}

// Launches of the application on one storage: nothing and the mark at the first, the prompt
// after the load from the second on, until the user chooses never.
TEST_F(SharingTest, TheRatingPromptFollowsItsLaunchRules) {
    deployed::useIdentity(runtime);
    boot(true);
    EXPECT_EQ(prompts(), 0);
    EXPECT_EQ(
        runtime.storage()
            .deviceValue("PlaAlertDisplay_rateBox_hasFirst", "PlaAlertDisplay_rateBox_hasFirst")
            .text(),
        "true");
    for (int later : {1, 2}) {
        stop();
        ASSERT_GT(bootToScreen(), 0);
        ASSERT_EQ(prompts(), later) << "launch " << later + 1;
        EXPECT_EQ(runtime.dialogs().shown().back(), prompt);
        ASSERT_TRUE(runtime.dialogs().answer(later == 1 ? 1 : 2)); // later, then never
        frames(1);
    }
    EXPECT_TRUE(opened().empty()) << "neither later nor never opens the store";
    for (int launch = 4; launch <= 5; ++launch) {
        stop();
        ASSERT_GT(bootToScreen(), 0);
        EXPECT_EQ(prompts(), 2) << "launch " << launch;
    }
}

// The shipped data has no store page: no launch shows the prompt, but the first one is counted,
// so the first launch with a page shows it at once; its first choice opens the page.
TEST_F(SharingTest, WithoutAStorePageThePromptWaitsAndItsScheduleStillCounts) {
    for (int launch = 1; launch <= 3; ++launch) {
        boot(true);
        EXPECT_EQ(prompts(), 0) << "launch " << launch;
        stop();
    }
    EXPECT_TRUE(LuHTML::getShareVar("PlaAlertDisplay_rateBox_hasFirst").truthy());
    deployed::useIdentity(runtime);
    boot(true);
    ASSERT_EQ(prompts(), 1);
    EXPECT_EQ(runtime.dialogs().shown().back(), prompt);
    ASSERT_TRUE(runtime.dialogs().answer(0));
    frames(1);
    EXPECT_EQ(opened(), std::vector<std::string>{deployed::STORE});
}

} // namespace
