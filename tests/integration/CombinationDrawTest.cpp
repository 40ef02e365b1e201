#include "appDef_ZZZ/ZZZCore.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "display/TextField.h"
#include "integration/ApplicationFixture.h"
#include "base/object/TextCase.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace {

namespace fs = std::filesystem;

std::set<std::string> entriesOf(const char* language, const char* list) {
    std::set<std::string> entries;
    for (const DynValue& entry : DynValue(ZZZCore::dataList()).get(language).get(list).asList()) {
        entries.insert(entry.text());
    }
    return entries;
}

class CombinationDrawTest : public ApplicationFixture {};

TEST_F(CombinationDrawTest, DrawsNeverRepeatTheShownEntryAndTheWordsAlwaysDiffer) {
    ASSERT_GT(bootToScreen(), 0);
    const std::set<std::string> words1 = entriesOf("en", "word1");
    const std::set<std::string> words2 = entriesOf("en", "word2");
    const std::set<std::string> media = entriesOf("en", "media");
    const ZZZScene::Elements& e = ZZZScene::elements();
    for (int round = 0; round < 400; ++round) {
        const std::string word1 = ZZZScene::currentWord1();
        const std::string word2 = ZZZScene::currentWord2();
        const std::string shownMedia = ZZZScene::currentMedia();
        round % 3 == 0 ? ZZZScene::changeWord1()
                       : (round % 3 == 1 ? ZZZScene::changeWord2() : ZZZScene::changeMedia());
        ASSERT_NE(ZZZScene::currentWord1(), ZZZScene::currentWord2());
        if (round % 3 == 0) {
            EXPECT_NE(ZZZScene::currentWord1(), word1);
            EXPECT_TRUE(words1.count(ZZZScene::currentWord1()));
            EXPECT_EQ(e.word1Field->text(), ZZZScene::currentWord1());
        } else if (round % 3 == 1) {
            EXPECT_NE(ZZZScene::currentWord2(), word2);
            EXPECT_TRUE(words2.count(ZZZScene::currentWord2()));
            EXPECT_EQ(e.word2Field->text(), ZZZScene::currentWord2());
        } else {
            EXPECT_NE(ZZZScene::currentMedia(), shownMedia);
            EXPECT_TRUE(media.count(ZZZScene::currentMedia()));
            EXPECT_EQ(e.mediaField->text(), TextCase::toUpper(ZZZScene::currentMedia()));
        }
    }
}

// Word lists too short for the rule: two words shared by both lists, one media.
class ShortListsTest : public ApplicationFixture {
protected:
    ShortListsTest() {
        const fs::path copy = useCopyOfDataRoot();
        std::ofstream(copy / "ZZZ/data/list.xml")
            << "<DATA><en word1=\"cat , dog\" word2=\"dog , cat\" media=\"film , film\"/>"
               "<fr word1=\"chat , chien\" word2=\"chien , chat\" media=\"film\"/></DATA>";
    }
};

TEST_F(ShortListsTest, ASlotThatCannotMeetTheRuleKeepsItsEntryAndSaysSo) {
    ASSERT_GT(bootToScreen(), 0);
    ZZZScene::changeWord1();
    ZZZScene::changeWord2();
    const std::string word1 = ZZZScene::currentWord1();
    const std::string word2 = ZZZScene::currentWord2();
    EXPECT_NE(word1, word2);
    EXPECT_TRUE(word1 == "cat" || word1 == "dog") << word1;
    EXPECT_FALSE(runtime.logContains("changeWord"));

    ZZZScene::changeWord1();
    EXPECT_EQ(ZZZScene::currentWord1(), word1);
    EXPECT_EQ(ZZZScene::elements().word1Field->text(), word1);
    EXPECT_TRUE(runtime.logContains("changeWord1"));
    EXPECT_TRUE(runtime.logContains("« " + word1 + " » reste affichée"));

    ZZZScene::changeMedia();
    EXPECT_EQ(ZZZScene::currentMedia(), "film");
    ZZZScene::changeMedia();
    EXPECT_EQ(ZZZScene::currentMedia(), "film") << "an entry never comes twice in a row";
    EXPECT_TRUE(runtime.logContains("changeMedia"));
    EXPECT_TRUE(runtime.logContains("après 1000 tirages"));
}

class EmptyListTest : public ApplicationFixture {
protected:
    EmptyListTest() {
        const fs::path copy = useCopyOfDataRoot();
        std::ofstream(copy / "ZZZ/data/list.xml")
            << "<DATA><en word1=\"cat , dog , owl\" word2=\"sun , sea , sky\" media=\"\"/>"
               "<fr word1=\"chat , chien , hibou\" word2=\"mer , ciel , lune\" media=\"\"/>"
               "</DATA>";
    }
};

TEST_F(EmptyListTest, AnEmptyListIsReportedAsEmptyAndTheSlotKeepsItsEntry) {
    ASSERT_GT(bootToScreen(), 0);
    const std::string shown = ZZZScene::currentMedia();
    ZZZScene::changeMedia();
    EXPECT_EQ(ZZZScene::currentMedia(), shown);
    EXPECT_TRUE(runtime.logContains("La liste « media » est vide."));
    EXPECT_FALSE(runtime.logContains("tirages"));
}

} // namespace
