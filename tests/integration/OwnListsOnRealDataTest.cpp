/*
 * Boots the application with a list folder of the test's own and checks which list word 1 then
 * draws from. The fixture empties the folder and names it to the runtime; a test must write its
 * files there before it boots, then rolls or reads the dialogs. A list with enough entries
 * replaces the shipped one, while a shorter one leaves it in place and raises an alert.
 */
#include "appRun_ZZZ/ZZZScene.h"
#include "display/TextField.h"
#include "integration/ApplicationFixture.h"
#include "support/FileContents.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace {

namespace fs = std::filesystem;

// The folder is emptied both before and after a test, so a list written by one test cannot reach
// the next.
class OwnListsOnRealDataTest : public ApplicationFixture {
protected:
    OwnListsOnRealDataTest() {
        fs::remove_all(lists);
        fs::create_directories(lists / "en");
        runtime.setListsFolder(lists.string());
    }
    ~OwnListsOnRealDataTest() override { fs::remove_all(lists); }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(lists / "en" / name) << text;
    }

    const fs::path lists = temporaryFileOfThisProcess("zibbo_own_lists_app");
};

TEST_F(OwnListsOnRealDataTest, RollsDrawWordOneFromTheOwnListAlone) {
    // Five entries count: the # line is skipped and the spaces around emu are trimmed.
    write("word1.txt", "# animals\nowl\nfox\nbee\nyak\n  emu  \n");
    ASSERT_GT(bootToScreen(), 0);
    const std::set<std::string> own = {"owl", "fox", "bee", "yak", "emu"};
    std::set<std::string> seen;
    // If the draw is even, a given word stays unseen with a chance of 0.8 to the power 200, so all
    // five are expected.
    for (int roll = 0; roll < 200; ++roll) {
        ZZZScene::changeWord1();
        const std::string& word1 = ZZZScene::combination().entry(ZZZCombination::WORD1);
        ASSERT_TRUE(own.count(word1)) << word1;
        seen.insert(word1);
    }
    EXPECT_EQ(seen, own);
    EXPECT_EQ(ZZZScene::elements().word1Field->text(),
              ZZZScene::combination().entry(ZZZCombination::WORD1));
    EXPECT_GT(ZZZScene::combination().list(ZZZCombination::WORD2).size(), 5u);
    EXPECT_TRUE(runtime.dialogs().shown().empty());
}

TEST_F(OwnListsOnRealDataTest, AListOfTwoKeepsTheShippedListAndAnAlertNamesTheFile) {
    write("word1.txt", "owl\nfox\n");
    ASSERT_GT(bootToScreen(), 0);
    EXPECT_GT(ZZZScene::combination().list(ZZZCombination::WORD1).size(), 5u);
    ASSERT_EQ(runtime.dialogs().shown().size(), 1u);
    const platform::DialogRecord& alert = runtime.dialogs().shown()[0];
    EXPECT_EQ(alert.title, "Word lists");
    EXPECT_EQ(alert.message, (lists / "en" / "word1.txt").string() +
                                 ": it holds 2 usable entries, fewer than 3, the shipped list "
                                 "stays");
}

} // namespace
