/*
 * Checks the splitting, decoding, encoding and cutting of UTF-8 text, and the letter case mapping
 * that works on it. Malformed input is never rejected: a byte that does not belong to a
 * well-formed character counts as a character of its own, and the splitting, length, substring and
 * case results all follow from that rule.
 */
#include "base/object/Utf8Text.h"

#include "base/object/TextCase.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Decoding {
    std::string text;
    std::vector<std::string> characters;
};

class Utf8CharactersTest : public testing::TestWithParam<Decoding> {};

TEST_P(Utf8CharactersTest, SplitsIntoCodePointsAndLoneInvalidBytes) {
    const Decoding& c = GetParam();
    std::vector<std::string> actual;
    for (std::string_view character : Utf8Text::characters(c.text)) {
        actual.emplace_back(character);
    }
    EXPECT_EQ(actual, c.characters);
    // The length is counted in the same units as the split, so invalid bytes add one each.
    EXPECT_EQ(Utf8Text::length(c.text), c.characters.size());
}

// After a bad lead byte, decoding resumes at the very next byte, so the "z" behind a cut sequence
// survives. ED A0 80 would spell the surrogate U+D800, and F4 90 80 80 a value above U+10FFFF.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8CharactersTest,
    testing::Values(Decoding{"", {}}, Decoding{"abc", {"a", "b", "c"}},
                    Decoding{"été", {"é", "t", "é"}}, Decoding{"a€b", {"a", "€", "b"}},
                    Decoding{"\xF0\x9F\x98\x80!", {"\xF0\x9F\x98\x80", "!"}},
                    // A stray continuation byte, then a lead byte cut short at the end.
                    Decoding{"a\x80\xC3", {"a", "\x80", "\xC3"}},
                    // A three-byte lead followed by too few continuation bytes.
                    Decoding{"\xE2\x82z", {"\xE2", "\x82", "z"}},
                    // Overlong forms and surrogates are not characters.
                    Decoding{"\xC0\xAF", {"\xC0", "\xAF"}},
                    Decoding{"\xE0\x80\xAF", {"\xE0", "\x80", "\xAF"}},
                    Decoding{"\xED\xA0\x80", {"\xED", "\xA0", "\x80"}},
                    Decoding{"\xF4\x90\x80\x80", {"\xF4", "\x90", "\x80", "\x80"}},
                    Decoding{"\xFF\xFE", {"\xFF", "\xFE"}}));

TEST(Utf8TextTest, DecodesCodePoints) {
    EXPECT_EQ(Utf8Text::characterAt("é", 0).codePoint, U'é');
    EXPECT_EQ(Utf8Text::characterAt("\xF0\x9F\x98\x80", 0).codePoint, char32_t{0x1F600});
    const Utf8Text::Character invalid = Utf8Text::characterAt("\xE9", 0);
    EXPECT_FALSE(invalid.valid);
    EXPECT_EQ(invalid.bytes.size(), 1u);
}

TEST(Utf8TextTest, EncodesWhatItDecodes) {
    // 0x7FF, 0xFFFF and 0x10FFFF are the last code points of the two-, three- and four-byte forms,
    // where a wrong limit would show.
    for (char32_t codePoint : {char32_t{0x41}, char32_t{0xE9}, char32_t{0x20AC}, char32_t{0x1F600},
                               char32_t{0x7FF}, char32_t{0xFFFF}, char32_t{0x10FFFF}}) {
        const std::string bytes = Utf8Text::encode(codePoint);
        const Utf8Text::Character decoded = Utf8Text::characterAt(bytes, 0);
        EXPECT_TRUE(decoded.valid);
        EXPECT_EQ(decoded.codePoint, codePoint);
        EXPECT_EQ(decoded.bytes.size(), bytes.size());
    }
}

TEST(Utf8TextTest, CutsByCharacters) {
    EXPECT_EQ(Utf8Text::substring("abé", 2, 1), "é");
    // Start and count are in characters: starting at 1 skips the two bytes of the first letter. A
    // start past the end gives empty text, and a count that is too large stops at the end.
    EXPECT_EQ(Utf8Text::substring("éèê", 1), "èê");
    EXPECT_EQ(Utf8Text::substring("éèê", 0, 2), "éè");
    EXPECT_EQ(Utf8Text::substring("éèê", 5, 2), "");
    EXPECT_EQ(Utf8Text::substring("a\xC3", 1, 5), "\xC3");
}

struct CaseMapping {
    const char* text;
    const char* lower;
    const char* upper;
};

class TextCaseTest : public testing::TestWithParam<CaseMapping> {};

TEST_P(TextCaseTest, MapsLettersOneToOne) {
    EXPECT_EQ(TextCase::toLower(GetParam().text), GetParam().lower);
    EXPECT_EQ(TextCase::toUpper(GetParam().text), GetParam().upper);
}

// Each character maps to one character, so ß stays as it is, its usual capital being two letters.
// The signs × and ÷ lie 0x20 apart among the accented letters, and shifting the whole range would
// turn one into the other. Ÿ and ÿ lack that regular distance. Invalid bytes pass through
// unchanged, and the "z" after one is still mapped.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextCaseTest,
    testing::Values(CaseMapping{"Hello, World 42!", "hello, world 42!", "HELLO, WORLD 42!"},
                    CaseMapping{"Élève Ÿ ÿ", "élève ÿ ÿ", "ÉLÈVE Ÿ Ÿ"},
                    CaseMapping{"Œuvre œ", "œuvre œ", "ŒUVRE Œ"},
                    CaseMapping{"Ça Où Îles Ärger", "ça où îles ärger", "ÇA OÙ ÎLES ÄRGER"},
                    CaseMapping{"Łódź", "łódź", "ŁÓDŹ"},
                    CaseMapping{"Άλφα Ωμέγα", "άλφα ωμέγα", "ΆΛΦΑ ΩΜΈΓΑ"},
                    CaseMapping{"Москва Ёж", "москва ёж", "МОСКВА ЁЖ"},
                    CaseMapping{"× ÷ ß 1", "× ÷ ß 1", "× ÷ ß 1"},
                    CaseMapping{"A\xC3z\xFF", "a\xC3z\xFF", "A\xC3Z\xFF"}));

} // namespace
