#include "appRun_ZZZ/ZZZScene.h"
#include "integration/ApplicationFixture.h"
#include "integration/DeployedIdentity.h"
#include "platform/ShareAddress.h"
#include "vexa/bilumo/net/Lu2Social.h"
#include "vexa/bilumoStr/Lu2StrImage.h"
#include "vexa/lumo/net/LuHTML.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using platform::DialogRecord;
using platform::percentEncode;

const std::string FEED = "https://www.facebook.com/dialog/feed?app_id=" + deployed::FACEBOOK_ID;
const std::string SHARER = "https://www.facebook.com/sharer/sharer.php?u=";
const std::string SITE = "https%3A%2F%2Fzibbo-app.net%2Fapps%2Fzibbo";
const std::string TWEET = "https://twitter.com/intent/tweet?text=";

// The combination screen's share buttons on the real data, the network as the test sets it.
class SharingTest : public ApplicationFixture {
protected:
    explicit SharingTest(const char* language = "en") : ApplicationFixture(inLanguage(language)) {}

    void boot(bool online) {
        runtime.network().setAvailable(online);
        ASSERT_GT(bootToScreen(), 0);
    }
    void goOnline() {
        runtime.network().setAvailable(true);
        frames(1);
    }
    // Taps a share button and lets the answers come.
    void share(const std::shared_ptr<Lu2StrImage>& button) {
        tapOn(*button);
        frames(2);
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

    const DialogRecord prompt{"Do you like Zibbo? ",
                              " You can give it a note and leave a comment. ",
                              {" Sure! ", " Later... ", " Nope!"}};
};

TEST_F(SharingTest, WithoutAConnectionBothButtonsShowTheNoShareAlertAndSendNothing) {
    runtime.network().setAvailable(true); // reachable, but not yet reported
    ASSERT_GT(bootToScreen(), 0);
    runtime.network().setAvailable(false);
    frames(1);
    share(ZZZScene::elements().buttonFacebook);
    share(ZZZScene::elements().buttonTwitter);
    const DialogRecord noShare{"Sharing impossible ", " You're not connected to Internet", {"OK"}};
    EXPECT_EQ(alerts(), (std::vector<DialogRecord>{noShare, noShare}));
    EXPECT_TRUE(opened().empty());
}

TEST_F(SharingTest, ATweetTheBrowserDoesNotTakeShowsTheNoTweetAlert) {
    boot(true);
    runtime.web().setBrowser(false);
    share(ZZZScene::elements().buttonTwitter);
    EXPECT_EQ(alerts(),
              (std::vector<DialogRecord>{
                  {"Sharing impossible ", " Twitter isn't accessible on your device", {"OK"}}}));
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
