/*
 * Draws new entries for the two words and the media of the booted application, then checks them
 * against the data set's lists, the text fields, the storage flushes and the log. Draws go through
 * ZZZScene's change methods, and results are read from ZZZScene::combination(), a live object that
 * changes behind the reference a test holds. Some fixtures use the shipped lists, others write
 * short or empty lists into a copy of the data before booting. A test that needs a certain pick
 * scripts the random numbers just before the draw.
 */
#include "appDef_ZZZ/ZZZCore.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "base/object/TextCase.h"
#include "display/TextField.h"
#include "integration/ApplicationFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr ZZZCombination::Slot WORD1 = ZZZCombination::WORD1;
constexpr ZZZCombination::Slot WORD2 = ZZZCombination::WORD2;
constexpr ZZZCombination::Slot MEDIA = ZZZCombination::MEDIA;

// Strips spaces at both ends and keeps those inside: " a b " has first 1 and last 3, so "a b" is
// left. Text of nothing but spaces returns early, since substr from npos throws.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The entries of a list of the data set as converted, trimmed.
std::vector<std::string> entriesOf(const std::string& language, const char* list) {
    std::vector<std::string> entries;
    for (const DynValue& entry : DynValue(ZZZCore::dataList()).get(language).get(list).asList()) {
        entries.push_back(trimmed(entry.text()));
    }
    return entries;
}

std::set<std::string> setOf(const std::vector<std::string>& entries) {
    return {entries.begin(), entries.end()};
}

// The number that makes a draw from a list of `count` pick entry `index` (picks round
// u × (count - 1) half up).
double pickOf(std::size_t index, std::size_t count) {
    // The count must be at least 2, as 1 makes the divisor zero. Entry 1 of 3 gives 0.5, and 0.5 ×
    // 2 picks 1 again.
    return static_cast<double>(index) / static_cast<double>(count - 1);
}

class CombinationDrawTest : public ApplicationFixture {};

TEST_F(CombinationDrawTest, DrawsNeverRepeatTheShownEntryAndTheWordsAlwaysDiffer) {
    ASSERT_GT(bootToScreen(), 0);
    const std::set<std::string> words1 = setOf(entriesOf("en", "word1"));
    const std::set<std::string> words2 = setOf(entriesOf("en", "word2"));
    const std::set<std::string> media = setOf(entriesOf("en", "media"));
    const ZZZScene::Elements& e = ZZZScene::elements();
    const ZZZCombination& combination = ZZZScene::combination();
    for (int round = 0; round < 400; ++round) {
        const ZZZCombination::Entries before = combination.entries();
        round % 3 == 0 ? ZZZScene::changeWord1()
                       : (round % 3 == 1 ? ZZZScene::changeWord2() : ZZZScene::changeMedia());
        ASSERT_NE(combination.entry(WORD1), combination.entry(WORD2));
        if (round % 3 == 0) {
            EXPECT_NE(combination.entry(WORD1), before[WORD1]);
            EXPECT_TRUE(words1.count(combination.entry(WORD1)));
            EXPECT_EQ(e.word1Field->text(), combination.entry(WORD1));
        } else if (round % 3 == 1) {
            EXPECT_NE(combination.entry(WORD2), before[WORD2]);
            EXPECT_TRUE(words2.count(combination.entry(WORD2)));
            EXPECT_EQ(e.word2Field->text(), combination.entry(WORD2));
        } else {
            EXPECT_NE(combination.entry(MEDIA), before[MEDIA]);
            EXPECT_TRUE(media.count(combination.entry(MEDIA)));
            // The field shows capitals while the combination keeps the entry as listed, so the
            // lookup above needs no conversion.
            EXPECT_EQ(e.mediaField->text(), TextCase::toUpper(combination.entry(MEDIA)));
        }
    }
}

// The data set's own lists in each language, as the screen reads them.
class RealListsTest : public ApplicationFixture, public testing::WithParamInterface<std::string> {
protected:
    RealListsTest() : ApplicationFixture(inLanguage(GetParam())) {}

    void SetUp() override { ASSERT_GT(bootToScreen(), 0); }

    // Gives the first position of the entry. An entry the list lacks gives the list's size, which
    // pickOf would turn into a number above 1, so callers pass words known to be there.
    static std::size_t indexIn(const ZZZCombination::List& list, const std::string& entry) {
        return static_cast<std::size_t>(std::find(list.begin(), list.end(), entry) - list.begin());
    }
};

TEST_P(RealListsTest, AreReadWithoutTheSpaceALineBreakLeavesBeforeAnEntry) {
    const ZZZCombination& combination = ZZZScene::combination();
    // Indexed by the slot's value, so the order must be that of WORD1, WORD2 and MEDIA.
    const char* names[] = {"word1", "word2", "media"};
    int spaced = 0;
    for (ZZZCombination::Slot slot : ZZZCombination::SLOTS) {
        for (const DynValue& entry :
             DynValue(ZZZCore::dataList()).get(GetParam()).get(names[slot]).asList()) {
            spaced += entry.text().front() == ' ' ? 1 : 0;
        }
        const ZZZCombination::List& list = combination.list(slot);
        EXPECT_EQ(list, entriesOf(GetParam(), names[slot])) << "no entry lost, none added";
        for (const std::string& entry : list) {
            EXPECT_EQ(entry, trimmed(entry));
        }
    }
    // Without such entries the comparisons above would pass even if nothing were trimmed, so the
    // three lists together must hold at least 11 of them.
    EXPECT_GT(spaced, 10) << "the data set as converted still has them";
}

TEST_P(RealListsTest, AWordDrawNeverLandsOnTheOtherWordEvenWhereOneListHoldsItWithASpace) {
    ZZZCombination& combination = ZZZScene::combination();
    const ZZZCombination::List& words1 = combination.list(WORD1);
    const ZZZCombination::List& words2 = combination.list(WORD2);
    // set_intersection needs sorted input, so copies are sorted; the lists themselves keep the
    // order in which a draw counts positions.
    std::vector<std::string> sorted1 = words1, sorted2 = words2;
    std::sort(sorted1.begin(), sorted1.end());
    std::sort(sorted2.begin(), sorted2.end());
    std::vector<std::string> inBoth;
    std::set_intersection(sorted1.begin(), sorted1.end(), sorted2.begin(), sorted2.end(),
                          std::back_inserter(inBoth));
    // Ties the test to the shipped data: a word added to both lists changes the number. It also
    // shows that the loop below has words to run on.
    EXPECT_EQ(inBoth.size(), GetParam() == "fr" ? 83u : 80u);
    for (const std::string& word : inBoth) {
        SCOPED_TRACE(word);
        // Word 2 drawn while word 1 shows the word, its first pick scripted onto it; then the
        // same the other way round.
        combination.restore({word, "...", "..."}, true);
        // The first number lands on the shown word, the second, 0, on the first entry of the list.
        // For a word at index 2 of 5 the first is 2 / 4 = 0.5, and 0.5 × 4 picks 2.
        runtime.randomSource().setStreamValues(
            "combination", {pickOf(indexIn(words2, word), words2.size()), pickOf(0, 2)});
        ZZZScene::changeWord2();
        EXPECT_NE(combination.entry(WORD2), word);
        // The placeholder gone proves that a draw took place, as a slot left alone would also
        // differ from the word.
        EXPECT_NE(combination.entry(WORD2), "...");

        combination.restore({"...", word, "..."}, true);
        runtime.randomSource().setStreamValues(
            "combination", {pickOf(indexIn(words1, word), words1.size()), pickOf(0, 2)});
        ZZZScene::changeWord1();
        EXPECT_NE(combination.entry(WORD1), word);
        EXPECT_NE(combination.entry(WORD1), "...");
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, RealListsTest, testing::Values("en", "fr"));

// Each draw writes the whole combination shown in one flush, those slots that did not change
// too: what another instance wrote in between is replaced, never mixed in. A roll's step of the
// history goes with it, as the one row it adds.
TEST_F(CombinationDrawTest, EachDrawRemembersTheWholeCombinationTogether) {
    ASSERT_GT(bootToScreen(), 0);
    TestStorage& storage = runtime.storage();
    ZZZScene::changeWord1();
    // A slot joins the flush once it has been drawn: word1 alone here, then media with it, then
    // the three together. The names are expected in alphabetical order.
    EXPECT_EQ(storage.flushes().back(), (std::vector<std::string>{"word1"}));
    ZZZScene::changeMedia();
    EXPECT_EQ(storage.flushes().back(), (std::vector<std::string>{"media", "word1"}));

    // Planted in the storage only, on two slots the next draw leaves as they are, so finding the
    // shown entries there afterwards proves they were written again.
    storage.setDeviceValue("word1", "word1", "another instance's");
    storage.setDeviceValue("media", "media", "another instance's");
    ZZZScene::changeWord2();
    EXPECT_EQ(storage.flushes().back(), (std::vector<std::string>{"media", "word1", "word2"}));
    EXPECT_EQ(storage.deviceValue("word1", "word1").text(), ZZZScene::combination().entry(WORD1));
    EXPECT_EQ(storage.deviceValue("word2", "word2").text(), ZZZScene::combination().entry(WORD2));
    EXPECT_EQ(storage.deviceValue("media", "media").text(),
              ZZZScene::combination().entry(ZZZCombination::MEDIA));

    // Taken before the roll, as the history row holds the combination that the roll replaces.
    const ZZZCombination::Entries before = ZZZScene::combination().entries();
    runtime.key("1");
    frames(120);
    EXPECT_EQ(storage.flushes().back(),
              (std::vector<std::string>{"history", "media", "word1", "word2"}));
    const std::vector<std::string> rows = storage.deviceKeys()["history"];
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(storage.deviceValue("history", rows[0]).text(),
              DynValue::list({before[0], before[1], before[2], true}).text());
}

// Word lists too short for the rule: two words shared by both lists, one media.
class ShortListsTest : public ApplicationFixture {
protected:
    ShortListsTest() {
        const fs::path copy = useCopyOfDataRoot();
        // Written while the fixture is built, so the boot in the test reads this list. The stream
        // is a temporary that closes at the end of the statement, which completes the file.
        std::ofstream(copy / "ZZZ/data/list.xml")
            << "<DATA><en word1=\"cat , dog\" word2=\"dog , cat\" media=\"film , film\"/>"
               "<fr word1=\"chat , chien\" word2=\"chien , chat\" media=\"film\"/></DATA>";
    }
};

// With cat as word 1 and dog as word 2, a new word 1 may be neither, and the list has nothing
// else, so cat stays.
TEST_F(ShortListsTest, ASlotThatCannotMeetTheRuleKeepsItsEntryAndSaysSo) {
    ASSERT_GT(bootToScreen(), 0);
    ZZZScene::changeWord1();
    ZZZScene::changeWord2();
    const std::string word1 = ZZZScene::combination().entry(WORD1);
    const std::string word2 = ZZZScene::combination().entry(WORD2);
    EXPECT_NE(word1, word2);
    EXPECT_TRUE(word1 == "cat" || word1 == "dog") << word1;
    EXPECT_FALSE(runtime.logContains("changeWord"));

    ZZZScene::changeWord1();
    EXPECT_EQ(ZZZScene::combination().entry(WORD1), word1);
    EXPECT_EQ(ZZZScene::elements().word1Field->text(), word1);
    EXPECT_TRUE(runtime.logContains("changeWord1"));
    EXPECT_TRUE(runtime.logContains("« " + word1 + " » reste affichée"));

    ZZZScene::changeMedia();
    EXPECT_EQ(ZZZScene::combination().entry(MEDIA), "film");
    // Both media entries read film, so another position brings no other text and the draw has to
    // give up.
    ZZZScene::changeMedia();
    EXPECT_EQ(ZZZScene::combination().entry(MEDIA), "film")
        << "an entry never comes twice in a row";
    EXPECT_TRUE(runtime.logContains("changeMedia"));
    EXPECT_TRUE(runtime.logContains("après 1000 tirages"));
}

class EmptyListTest : public ApplicationFixture {
protected:
    EmptyListTest() {
        const fs::path copy = useCopyOfDataRoot();
        // The word lists have three entries each and share none, so the empty media list is the
        // one that cannot be drawn from.
        std::ofstream(copy / "ZZZ/data/list.xml")
            << "<DATA><en word1=\"cat , dog , owl\" word2=\"sun , sea , sky\" media=\"\"/>"
               "<fr word1=\"chat , chien , hibou\" word2=\"mer , ciel , lune\" media=\"\"/>"
               "</DATA>";
    }
};

TEST_F(EmptyListTest, AnEmptyListIsReportedAsEmptyAndTheSlotKeepsItsEntry) {
    ASSERT_GT(bootToScreen(), 0);
    const std::string shown = ZZZScene::combination().entry(MEDIA);
    ZZZScene::changeMedia();
    EXPECT_EQ(ZZZScene::combination().entry(MEDIA), shown);
    EXPECT_TRUE(runtime.logContains("La liste « media » est vide."));
    // The message for a draw given up after 1000 tries contains this word, so its absence shows
    // that an empty list is reported in its own way.
    EXPECT_FALSE(runtime.logContains("tirages"));
}

} // namespace
