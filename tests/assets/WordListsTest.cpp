/*
 * Checks the French and English word and media lists that the loader produces, then checks that
 * the bitmap fonts can draw them. wordLists turns one language of the list file into three vectors
 * of wide strings, and the fixture loads them afresh for each test. The expected counts and
 * accents come from a LanguageForm, so one set of tests serves both languages. The last part
 * gathers the characters of the lists into a set and looks each one up among the glyph ids of a
 * font description.
 */
#include "assets/AssetFiles.h"
#include "support/TestRuntime.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string_view>

// Entries are compared and measured as wide strings: one wchar_t per character.
static_assert(sizeof(wchar_t) == 4, "character counts need one wchar_t per code point");

namespace {

struct WordLists {
    std::vector<std::wstring> word1;
    std::vector<std::wstring> word2;
    std::vector<std::wstring> media;
};

// The lists of one language as the build list's loader receives them.
WordLists wordLists(const char* language) {
    const DynValue lists =
        AssetFiles::converted("ZZZ/data/list.xml", {"transtype", "Smooth"}).get(language);
    // EXPECT rather than ASSERT, because a googletest ASSERT can only return from a function whose
    // result is void.
    EXPECT_TRUE(lists.isBag()) << "no lists for " << language;
    const auto entries = [&lists](const char* name) {
        std::vector<std::wstring> result;
        const DynValue list = lists.get(name);
        // A value that is not a list gives an empty loop, so a missing list comes back as an empty
        // vector and shows up in the size checks.
        for (const DynValue& entry : list.isList() ? list.asList() : dyn::List{}) {
            result.push_back(AssetFiles::wide(entry.text()));
        }
        return result;
    };
    // The order must be that of the WordLists fields: all three have the same type, so a swap
    // would compile.
    return {entries("word1"), entries("word2"), entries("media")};
}

// An entry that begins a line of the file carries one leading space; the word is what follows.
std::wstring_view word(std::wstring_view entry) {
    // For an empty or all-space entry the search gives npos, and the min turns it into the size,
    // so substr returns an empty view instead of throwing. The view points into the caller's
    // string, which must outlive it.
    return entry.substr(std::min(entry.find_first_not_of(L' '), entry.size()));
}

bool hasLeadingSpace(const std::wstring& entry) {
    return !entry.empty() && entry[0] == L' ';
}

std::string shown(const std::wstring& entry) {
    return AssetFiles::utf8(entry);
}

// What one language's lists must measure. It is filled by position, and the neighbouring counts
// share a type, so a new or moved field means changing the values at the instantiation too.
struct LanguageForm {
    const char* language;
    std::size_t word1;
    std::size_t word2;
    std::size_t inBoth;      // entries equal in both word lists, leading space included
    std::size_t spacedWord1; // entries that begin a line
    std::size_t spacedWord2;
    std::size_t spacedInOneOnly;    // words with the space in one list and without in the other
    std::wstring_view wordAccents;  // every one of them appears in the word lists
    std::wstring_view mediaAccents; // every one of them appears in the media list
    bool mediaApostrophe;
};

// Lets googletest name the language in its output instead of dumping the bytes of the parameter.
std::ostream& operator<<(std::ostream& out, const LanguageForm& c) {
    return out << c.language;
}

class WordListsTest : public testing::TestWithParam<LanguageForm> {
protected:
    // Declared before the lists: members are built in this order, so the runtime is up before
    // wordLists runs and goes down after the lists are gone.
    TestRuntime runtime;
    WordLists lists = wordLists(GetParam().language);
    std::vector<const std::vector<std::wstring>*> all() const {
        return {&lists.word1, &lists.word2, &lists.media};
    }
};

TEST_P(WordListsTest, HaveTheirSizes) {
    EXPECT_EQ(lists.word1.size(), GetParam().word1);
    EXPECT_EQ(lists.word2.size(), GetParam().word2);
    EXPECT_EQ(lists.media.size(), 16u);
}

TEST_P(WordListsTest, HoldNoEmptyEntryAndNoWordTwice) {
    for (const auto* list : all()) {
        // A fresh set for each list: a word may stand in both word lists, but not twice in one,
        // and a leading space does not make it a different word.
        std::set<std::wstring_view> words;
        for (const std::wstring& entry : *list) {
            EXPECT_FALSE(word(entry).empty()) << "empty entry";
            EXPECT_TRUE(words.insert(word(entry)).second) << "repeated: " << shown(entry);
        }
    }
}

TEST_P(WordListsTest, ShareTheCountedEntriesBetweenBothWordLists) {
    // Whole entries are compared, so a word with the leading space in one list and without it in
    // the other is not counted here.
    const std::set<std::wstring> first(lists.word1.begin(), lists.word1.end());
    const auto inBoth = std::count_if(lists.word2.begin(), lists.word2.end(),
                                      [&](const std::wstring& e) { return first.count(e); });
    EXPECT_EQ(static_cast<std::size_t>(inBoth), GetParam().inBoth);
}

TEST_P(WordListsTest, CarryOneLeadingSpaceOnlyWhereAnEntryBeginsALine) {
    const auto spaced = [](const std::vector<std::wstring>& list) {
        return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), hasLeadingSpace));
    };
    EXPECT_EQ(spaced(lists.word1), GetParam().spacedWord1);
    EXPECT_EQ(spaced(lists.word2), GetParam().spacedWord2);
    EXPECT_EQ(spaced(lists.media), 0u);
    for (const auto* list : all()) {
        for (const std::wstring& entry : *list) {
            EXPECT_EQ(entry.find(L"  "), std::wstring::npos) << "double space: " << shown(entry);
            EXPECT_NE(entry.back(), L' ') << "trailing space: " << shown(entry);
        }
    }
}

TEST_P(WordListsTest, SetSomeWordsWithTheSpaceInOneListAndWithoutInTheOther) {
    const auto spacedHere = [](const std::vector<std::wstring>& here,
                               const std::vector<std::wstring>& other) {
        // Counts the entries that have the space here and stand without it in the other list. With
        // " abc" in word1 and "abc" in word2, the first call below counts one and the second none,
        // so both directions are needed and their sum counts the pair once.
        const std::set<std::wstring> plain(other.begin(), other.end());
        std::size_t count = 0;
        for (const std::wstring& entry : here) {
            count += hasLeadingSpace(entry) && plain.count(std::wstring(word(entry)));
        }
        return count;
    };
    EXPECT_EQ(spacedHere(lists.word1, lists.word2) + spacedHere(lists.word2, lists.word1),
              GetParam().spacedInOneOnly);
}

TEST_P(WordListsTest, UseOnlyTheCharactersTheirFontsDraw) {
    const std::wstring letters = L"abcdefghijklmnopqrstuvwxyz";
    // The space is allowed for compound entries. The hyphen is accepted only in words and the
    // apostrophe only in media.
    const std::wstring wordCharacters = letters + L" -." + std::wstring(GetParam().wordAccents);
    const std::wstring mediaCharacters = letters + L" '." + std::wstring(GetParam().mediaAccents);
    const auto outside = [](std::wstring_view text, const std::wstring& allowed) {
        return text.find_first_not_of(allowed) != std::wstring_view::npos;
    };
    for (const auto* list : {&lists.word1, &lists.word2}) {
        for (const std::wstring& entry : *list) {
            EXPECT_FALSE(outside(word(entry), wordCharacters)) << shown(entry);
        }
    }
    // Media entries are lower case but for the one "TV".
    std::size_t withTV = 0;
    // Taken by copy, since "TV" is cut out before the check: "TV series" is checked as " series".
    // Any other capital still fails.
    for (std::wstring entry : lists.media) {
        if (const std::size_t at = entry.find(L"TV"); at != std::wstring::npos) {
            ++withTV;
            entry.erase(at, 2);
        }
        EXPECT_FALSE(outside(entry, mediaCharacters)) << shown(entry);
    }
    EXPECT_EQ(withTV, 1u);
}

TEST_P(WordListsTest, UseEveryAccentedLetterOfTheLanguage) {
    const auto uses = [](const std::vector<std::wstring>& list, wchar_t letter) {
        return std::any_of(list.begin(), list.end(), [letter](const std::wstring& entry) {
            return entry.find(letter) != std::wstring::npos;
        });
    };
    // Together with the test above, this pins the accents exactly: no others occur, and each
    // listed one is used. For English both strings are empty and the loops do nothing.
    for (wchar_t letter : GetParam().wordAccents) {
        EXPECT_TRUE(uses(lists.word1, letter) || uses(lists.word2, letter))
            << "no word with " << shown(std::wstring(1, letter));
    }
    for (wchar_t letter : GetParam().mediaAccents) {
        EXPECT_TRUE(uses(lists.media, letter))
            << "no media with " << shown(std::wstring(1, letter));
    }
}

// Lengths in characters, not bytes, without the leading space of a line start.
std::size_t longest(std::initializer_list<const std::vector<std::wstring>*> lists) {
    std::size_t length = 0;
    for (const auto* list : lists) {
        for (const std::wstring& entry : *list) {
            length = std::max(length, word(entry).size());
        }
    }
    return length;
}

// The test is for equality, so a list whose longest entry gets shorter fails as well. "livre
// d'images" and "puppet theatre" both reach 14.
TEST_P(WordListsTest, HaveTwelveCharacterWordsAndFourteenCharacterMediaAtMost) {
    EXPECT_EQ(longest({&lists.word1, &lists.word2}), 12u);
    EXPECT_EQ(longest({&lists.media}), 14u);
}

TEST_P(WordListsTest, HoldCompoundEntries) {
    std::size_t twoWords = 0;
    std::size_t threeWords = 0;
    std::size_t hyphenated = 0;
    for (const auto* list : all()) {
        for (const std::wstring& entry : *list) {
            // The leading space is taken off the count, as it separates nothing: " a b" has two
            // spaces, less one, and so counts as two words.
            const auto spaces =
                std::count(entry.begin(), entry.end(), L' ') - hasLeadingSpace(entry);
            twoWords += spaces == 1;
            threeWords += spaces == 2;
            hyphenated += entry.find(L'-') != std::wstring::npos;
        }
    }
    EXPECT_GE(twoWords, 2u);
    EXPECT_GE(threeWords, 1u);
    EXPECT_GE(hyphenated, 2u);
    const bool apostrophe =
        std::any_of(lists.media.begin(), lists.media.end(),
                    [](const std::wstring& e) { return e.find(L'\'') != std::wstring::npos; });
    // Works both ways: French media must contain an apostrophe, as in "livre d'images", and
    // English media must contain none.
    EXPECT_EQ(apostrophe, GetParam().mediaApostrophe);
}

// Read in field order, French has 171 and 226 words, 78 entries in both lists, 5 and 9 with a
// leading space, and 5 words that differ between the lists by that space.
INSTANTIATE_TEST_SUITE_P(
    Languages, WordListsTest,
    testing::Values(LanguageForm{"fr", 171, 226, 78, 5, 9, 5, L"âèéêîïôû", L"âèé", true},
                    LanguageForm{"en", 174, 227, 76, 4, 8, 4, L"", L"", false}));

TEST(MediaKinds, AreTheSameSixteenInBothLanguagesByPosition) {
    const std::vector<std::pair<std::wstring, std::wstring>> kinds = {
        {L"jeu vidéo", L"video game"},
        {L"film", L"film"},
        {L"bande dessinée", L"comic book"},
        {L"série TV", L"TV series"},
        {L"roman", L"novel"},
        {L"nouvelle", L"short story"},
        {L"poème", L"poem"},
        {L"chanson", L"song"},
        {L"théâtre", L"stage play"},
        {L"jeu de société", L"board game"},
        {L"opéra", L"opera"},
        {L"dessin animé", L"cartoon"},
        {L"court métrage", L"short film"},
        {L"livre d'images", L"picture book"},
        {L"conte", L"fairy tale"},
        {L"marionnettes", L"puppet theatre"}};
    const std::vector<std::wstring> french = wordLists("fr").media;
    const std::vector<std::wstring> english = wordLists("en").media;
    // Fatal, because the loop below indexes both lists up to the size of the table.
    ASSERT_EQ(french.size(), kinds.size());
    ASSERT_EQ(english.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(french[i], kinds[i].first) << "position " << i;
        EXPECT_EQ(english[i], kinds[i].second) << "position " << i;
    }
}

// ---- The bitmap fonts draw every character the lists show ---------------------------------

struct FontUse {
    const char* name;
    bool showsMedia; // the media font shows the media lists, in upper case; the other the words
};

std::ostream& operator<<(std::ostream& out, const FontUse& c) {
    return out << c.name;
}

// Upper case of the letters the lists use: ASCII and the Latin-1 accented letters.
wchar_t upperCase(wchar_t c) {
    const bool asciiLower = c >= L'a' && c <= L'z';
    // Upper case lies 0x20 below lower case in both ranges: é, 0xE9, becomes É, 0xC9. 0xF7 is the
    // division sign, and ÿ, 0xFF, is left out because its capital is outside Latin-1.
    const bool latinLower = c >= 0xE0 && c <= 0xFE && c != 0xF7;
    return asciiLower || latinLower ? static_cast<wchar_t>(c - 0x20) : c;
}

class FontUseTest : public testing::TestWithParam<FontUse> {
protected:
    TestRuntime runtime;
};

TEST_P(FontUseTest, HasAGlyphForEveryCharacterTheListsShowOnceMade) {
    const std::string file =
        std::string("ZZZ/font/") + GetParam().name + "/" + GetParam().name + ".fnt";
    if (!AssetFiles::exists(file)) {
        GTEST_SKIP() << file << " is not made yet";
    }
    const LuXMLElement font = AssetFiles::root(file);
    ASSERT_TRUE(font);

    std::set<unsigned> glyphs;
    for (const LuXMLElement& glyph : font.child("chars").children()) {
        if (glyph.name() == "char") {
            glyphs.insert(static_cast<unsigned>(AssetFiles::integer(glyph, "id")));
        }
    }
    // Characters of both languages go into one set, since the same font file serves both.
    std::set<wchar_t> shown = {L'.'}; // the placeholder "..." of an empty slot
    for (const char* language : {"fr", "en"}) {
        const WordLists lists = wordLists(language);
        // Both branches must give the same vector type, and the pointers hold only while this
        // pass's lists exist.
        const auto used = GetParam().showsMedia ? std::vector{&lists.media}
                                                : std::vector{&lists.word1, &lists.word2};
        for (const auto* list : used) {
            for (const std::wstring& entry : *list) {
                // The whole entry is walked, leading space included, so the font needs a glyph for
                // the space too.
                for (wchar_t c : entry) {
                    shown.insert(GetParam().showsMedia ? upperCase(c) : c);
                }
            }
        }
    }
    for (wchar_t c : shown) {
        EXPECT_TRUE(glyphs.count(static_cast<unsigned>(c)))
            << GetParam().name << " has no glyph for U+" << std::hex << static_cast<unsigned>(c);
    }
}

// Each name serves as both folder and file name, as in ZZZ/font/word/word.fnt.
INSTANTIATE_TEST_SUITE_P(Fonts, FontUseTest,
                         testing::Values(FontUse{"word", false}, FontUse{"media", true}));

} // namespace
