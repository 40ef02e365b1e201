/*
 * Checks the fixed data and shared settings of LuCore: character tables, alphabets, constants,
 * trace defaults, and the stage and root references. Each character table is a pair of parallel
 * lists in which prev[i] is replaced by next[i], one pair after another in list order. The
 * parameterized tests put the same demands on all three tables, above all that escaping a text and
 * then reversing the pairs gives the text back. The later tests pin the order of entries, because
 * positions carry meaning.
 */
#include "vexa/lumo/core/LuCore.h"

#include "base/object/FrameworkObject.h"
#include "base/object/NumberText.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Applies a table pair by pair in list order, from `from` to `to`.
std::string substitute(std::string text, const std::vector<std::string>& from,
                       const std::vector<std::string>& to) {
    // Later pairs also see what earlier ones inserted, so the order of the table affects the
    // result. Entries of `from` must not be empty, or the search would never end, and `to` must be
    // at least as long.
    for (std::size_t i = 0; i < from.size(); ++i) {
        std::size_t at = 0;
        while ((at = text.find(from[i], at)) != std::string::npos) {
            text.replace(at, from[i].size(), to[i]);
            // Continues after the inserted text, so a replacement that contains the searched text
            // is not replaced again by the same pair.
            at += to[i].size();
        }
    }
    return text;
}

std::string concatenated(const std::vector<std::string>& pieces) {
    std::string text;
    for (const std::string& piece : pieces) {
        text += piece;
    }
    return text;
}

std::size_t codePoints(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        // Skips UTF-8 continuation bytes, whose top two bits are 10: "é" is the bytes C3 A9 and
        // counts once.
        count += (c & 0xC0) != 0x80;
    }
    return count;
}

struct TableCase {
    const char* name;
    const LuCharacterTable& (*table)();
    std::size_t pairs;
};

class CharacterTableTest : public testing::TestWithParam<TableCase> {};

TEST_P(CharacterTableTest, HasParallelListsOfDistinctEntries) {
    const LuCharacterTable& table = GetParam().table();
    ASSERT_EQ(table.prev.size(), GetParam().pairs);
    ASSERT_EQ(table.next.size(), GetParam().pairs);
    // A set drops duplicates, so an equal size proves the entries distinct. Two equal replacements
    // could not be told apart when restoring.
    EXPECT_EQ(std::set<std::string>(table.prev.begin(), table.prev.end()).size(), GetParam().pairs);
    EXPECT_EQ(std::set<std::string>(table.next.begin(), table.next.end()).size(), GetParam().pairs);
    for (const std::string& character : table.prev) {
        EXPECT_EQ(codePoints(character), 1u) << character;
    }
}

TEST_P(CharacterTableTest, EscapingEveryCharacterRestoresTheText) {
    const LuCharacterTable& table = GetParam().table();
    const std::string original = "avant " + concatenated(table.prev) + " après";
    const std::string escaped = substitute(original, table.prev, table.next);
    for (const std::string& character : table.prev) {
        // Besides a missed replacement, this catches a replacement text that itself contains a
        // character of the table.
        EXPECT_EQ(escaped.find(character), std::string::npos) << character;
    }
    EXPECT_EQ(substitute(escaped, table.next, table.prev), original);
}

TEST_P(CharacterTableTest, TravelsAsABagOfTwoListsAndAnEmptyNone) {
    const LuCharacterTable& table = GetParam().table();
    const DynValue bag = table.bag();
    ASSERT_TRUE(bag.get("prev").isList());
    ASSERT_EQ(bag.get("next").asList().size(), table.next.size());
    EXPECT_EQ(bag.get("prev").asList().front().text(), table.prev.front());
    EXPECT_EQ(bag.get("next").asList().back().text(), table.next.back());
    EXPECT_EQ(bag.get("none").text(), "");
    // Emptying one bag's list must not reach the table, so the next bag is expected to be full
    // again.
    bag.get("prev").asList().clear();
    EXPECT_EQ(table.bag().get("prev").asList().size(), table.prev.size());
}

INSTANTIATE_TEST_SUITE_P(Tables, CharacterTableTest,
                         testing::Values(TableCase{"name", &LuCore::listName, 28},
                                         TableCase{"accent", &LuCore::listNameAccent, 27},
                                         TableCase{"special", &LuCore::listSpecial, 127}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LuCoreTest, NameTableKeepsItsOrder) {
    const LuCharacterTable& table = LuCore::listName();
    EXPECT_EQ(concatenated(table.prev), ".,'’\"-+/*=\\;: !&?()[]{}$><\r\n");
    // Positions count from 0: 3 is the curly apostrophe, 13 the space and 27 the line feed that
    // ends the table.
    EXPECT_EQ(table.next[3], "__GUILLa__");
    EXPECT_EQ(table.next[13], "__SPACE__");
    EXPECT_EQ(table.next[27], "__RETCN__");
}

TEST(LuCoreTest, AccentTableKeepsItsOrder) {
    const LuCharacterTable& table = LuCore::listNameAccent();
    EXPECT_EQ(concatenated(table.prev), "ÉÈÊËéèêëÀÂÄàâäÎÏîïÔÖôöÛÜûüù");
    EXPECT_EQ(table.next.front(), "__E1__");
    // Eight forms of E and three capital forms of A come first, so position 11 is "à".
    EXPECT_EQ(table.next[11], "__a1__");
    EXPECT_EQ(table.next.back(), "__u3__");
}

TEST(LuCoreTest, SpecialTableCoversLettersAndDigitsWithShortSymbols) {
    const LuCharacterTable& table = LuCore::listSpecial();
    const std::set<std::string> characters(table.prev.begin(), table.prev.end());
    // Samples the ends of the ranges a to z, A to Z and 0 to 9.
    for (char c : std::string("azAZ09")) {
        EXPECT_TRUE(characters.count(std::string(1, c))) << c;
    }
    for (const std::string& symbol : table.next) {
        EXPECT_GE(codePoints(symbol), 1u);
        EXPECT_LE(codePoints(symbol), 4u);
        EXPECT_EQ(characters.count(symbol), 0u);
    }
}

TEST(LuCoreTest, FullAlphabetIsTheCollatingOrder) {
    const std::vector<std::string>& list = LuCore::listAlphabetFull();
    ASSERT_EQ(list.size(), 75u);
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), 75u);
    // Accented letters stand right after their plain letter, so "é" sorts between "e" and "f". The
    // 75 entries are 10 digits, 26 letters, 16 accented or joined letters and 23 signs, the space
    // among them.
    EXPECT_EQ(concatenated(list), "0123456789aàâäbcçdeéèêëfghiîïjklmnoôöœpqrstuùûüvwxyz"
                                  " -_+/*.,;:!?$€\"'()#@£&|");
}

TEST(LuCoreTest, AlphabetAndHexadecimalDigits) {
    EXPECT_EQ(concatenated(LuCore::listAlphabet()), "abcdefghijklmnopqrstuvwxyz");
    const std::vector<std::string>& digits = LuCore::listHexadecimal();
    ASSERT_EQ(digits.size(), 16u);
    for (std::size_t value = 0; value < digits.size(); ++value) {
        // Each digit is read back as a hexadecimal number that must equal its position, for
        // example "0xA" at position 10.
        EXPECT_EQ(textToNumber("0x" + digits[value]), static_cast<double>(value));
    }
    EXPECT_EQ(digits[10], "A");
}

TEST(LuCoreTest, ConstantsAndExtractedProperties) {
    EXPECT_EQ(LuCore::HIGHEST_NUMBER, 1e19);
    EXPECT_EQ(std::string(LuCore::DEVICE_TYPE_AMAZONE), "amazone");
    EXPECT_EQ(LuCore::listObjectExtract(),
              (std::vector<std::string>{"x", "y", "rotation", "alpha", "visible", "width", "height",
                                        "scaleX", "scaleY"}));
}

// Nothing resets these statics here, so the test relies on no earlier test in the same process
// having changed them.
TEST(LuCoreTest, TraceSettingsStartAtTheirDefaults) {
    EXPECT_EQ(LuCore::valueTraceEffect.text(), "");
    EXPECT_TRUE(LuCore::triggerTraceExplain);
    EXPECT_FALSE(LuCore::triggerTraceSilence);
}

TEST(LuCoreTest, StageAndRootAreReadBack) {
    auto stage = std::make_shared<PlainObject>("Stage");
    auto root = std::make_shared<PlainObject>("Sprite");
    LuCore::setStage(stage);
    LuCore::setRoot(root);
    EXPECT_EQ(LuCore::stage(), stage);
    EXPECT_EQ(LuCore::root(), root);
    // Clears both references so that the objects do not outlive this test through the statics.
    LuCore::setStage(nullptr);
    LuCore::setRoot(nullptr);
    EXPECT_EQ(LuCore::stage(), nullptr);
}

} // namespace
