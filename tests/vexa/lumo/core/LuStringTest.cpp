/*
 * Checks the text helpers of LuString by calling its static functions and comparing what they
 * return, with accented letters and other multi-byte UTF-8 characters counted as one unit. Calls
 * that may report an error run in a fixture whose TestRuntime collects the log, so a test can
 * compare a whole report or require that nothing was logged. Larger groups of inputs are tables
 * fed to one parameterised test body. Random functions are checked by the shape of their result
 * and then with values queued in the runtime, which makes the outcome exact. A test that expects
 * several reports clears the log between the calls.
 */
#include "vexa/lumo/core/LuString.h"

#include "support/StaticsScope.h"
#include "support/TestRuntime.h"
#include "base/object/FrameworkObject.h"

#include <cctype>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <regex>
#include <string>

namespace {

// Opens and closes each expected report below. Whole logs are compared line by line, so the number
// of hyphens must match exactly.
const std::string RULE(61, '-');

// Base for the tests that look at the log. GoogleTest builds a new fixture for each test, and
// members are destroyed in reverse order of declaration, so statics outlives runtime here.
class LuStringReportTest : public testing::Test {
protected:
    StaticsScope statics;
    TestRuntime runtime;
};

// The search goes on after the end of a match: in "aaa" the "aa" at 0 uses up two letters and the
// one left cannot match, which gives 1. An empty needle in an empty text counts as 0.
TEST(LuStringTest, CountsOccurrencesWithoutOverlaps) {
    EXPECT_EQ(LuString::numberIn("aaa", "aa"), 1);
    EXPECT_EQ(LuString::numberIn("a , b , c", " , "), 2);
    EXPECT_EQ(LuString::numberIn("abc", "x"), 0);
    EXPECT_EQ(LuString::numberIn("", "x"), 0);
    EXPECT_EQ(LuString::numberIn("éaé", "é"), 2);
    EXPECT_EQ(LuString::numberIn("", ""), 0);
}

TEST(LuStringTest, SplitsKeepingEmptyPieces) {
    using Pieces = std::vector<std::string>;
    // The parentheses around the expected list are needed because the macro would otherwise take
    // the commas inside the braces as separators between its own arguments. A separator at the end
    // leaves an empty last piece, so this text gives four pieces.
    EXPECT_EQ(LuString::split("a,,b,", ","), (Pieces{"a", "", "b", ""}));
    EXPECT_EQ(LuString::split("", ","), (Pieces{""}));
    // With an empty separator the text is cut into characters, and the two bytes of "é" stay
    // together.
    EXPECT_EQ(LuString::split("aéb", ""), (Pieces{"a", "é", "b"}));
    EXPECT_EQ(LuString::split("a , b", " , "), (Pieces{"a", "b"}));
}

TEST_F(LuStringReportTest, GetSectionGivesOnePiece) {
    EXPECT_EQ(LuString::getSection("a,b,c", ",", 2).text(), "c");
    EXPECT_EQ(LuString::getSection("a,b,c", ",", 0).text(), "a");
    // Without further arguments the separator is empty and the index is 0, so the result is the
    // first character.
    EXPECT_EQ(LuString::getSection("abé").text(), "a");
    EXPECT_EQ(LuString::getSection("abé", "", 2).text(), "é");
    EXPECT_EQ(LuString::getSection("é,x", ",", 1).text(), "x");
    // Every character is the separator: the piece at the length is cut off by the limit.
    EXPECT_EQ(LuString::getSection(",,", ",", 1).text(), "");
    // An index equal to the text length, here 2, gives null and no report, unlike the index beyond
    // the pieces in the next test, which gives an empty text and a report.
    EXPECT_TRUE(LuString::getSection(",,", ",", 2).isNull());
    EXPECT_TRUE(runtime.logLines().empty());
}

// Three pieces have the indexes 0 to 2, so 3 is the first one outside. The caller still gets a
// text value, an empty one, and the problem shows in the log.
TEST_F(LuStringReportTest, GetSectionOutOfRangeReports) {
    const DynValue section = LuString::getSection("a,b,c", ",", 3);
    EXPECT_TRUE(section.isText());
    EXPECT_EQ(section.text(), "");
    // The third line of the report joins the arguments with " , ": the text "a,b,c", the separator
    // "," and the index 3 become "a,b,c , , , 3".
    const std::vector<std::string> expected = {
        RULE, "Erreur dans la fonction getSection() de LuString", "a,b,c , , , 3",
        "La section est en-dehors des limites.", RULE};
    EXPECT_EQ(runtime.logLines(), expected);

    // The first report must go, or the check for the message below would pass on the old lines.
    runtime.clearLog();
    EXPECT_EQ(LuString::getSection("abc", "", -1).text(), "");
    EXPECT_TRUE(runtime.logContains("La section est en-dehors des limites."));
}

// Removal covers each occurrence of each listed part. "banana" is b, an, an, a, so without "an"
// the outer letters "ba" are left. An empty part changes nothing.
TEST(LuStringTest, RemovesSections) {
    EXPECT_EQ(LuString::removeSection("a-b_c-d", DynValue::list({"-", "_"})), "abcd");
    EXPECT_EQ(LuString::removeSection("banana", "an"), "ba");
    EXPECT_EQ(LuString::removeSection("abc", ""), "abc");
    EXPECT_EQ(LuString::removeSectionBetween("a/*x*/b", "/*", "*/"), "ab");
    // The delimiters go together with the text between them, and the optional last argument takes
    // the place of each removed section. A text without the delimiters comes back unchanged.
    EXPECT_EQ(LuString::removeSectionBetween("a[x]b[y]c", "[", "]", "_"), "a_b_c");
    EXPECT_EQ(LuString::removeSectionBetween("plain", "[", "]"), "plain");
}

// One row for removeSectionAfter. The mode is "word", "character" or "sentence", or else the
// separator itself, as in the row that uses ";".
struct AfterCase {
    std::string text;
    int number;
    std::string mode;
    std::string expected;
};

// GoogleTest prints a failing parameter through this operator. It must stay in the namespace of
// the type to be found, otherwise the raw bytes of the struct would be shown.
std::ostream& operator<<(std::ostream& out, const AfterCase& c) {
    return out << c.text << " " << c.number << " " << c.mode;
}

class RemoveSectionAfterTest : public testing::TestWithParam<AfterCase> {};

TEST_P(RemoveSectionAfterTest, CutsAfterANumberOfUnits) {
    const AfterCase& c = GetParam();
    EXPECT_EQ(LuString::removeSectionAfter(c.text, c.number, c.mode), c.expected);
}

// The dots are added as long as the number is not greater than the count of units: 3 of the 3
// letters of "abc" gives "abc...", while 4 leaves "abc" alone. By the same rule an empty text with
// 0 gives the dots by themselves. Accented letters count once, so 2 characters of "été là" are
// "ét".
INSTANTIATE_TEST_SUITE_P(Cases, RemoveSectionAfterTest,
                         testing::Values(AfterCase{"one two three", 2, "word", "one two..."},
                                         AfterCase{"abc", 3, "character", "abc..."},
                                         AfterCase{"abc", 4, "character", "abc"},
                                         AfterCase{"abcdef", 2, "character", "ab..."},
                                         AfterCase{"été là", 2, "character", "ét..."},
                                         AfterCase{"One. Two. Three", 2, "sentence", "One. Two..."},
                                         AfterCase{"a;b;c", 1, ";", "a..."},
                                         AfterCase{"", 0, "character", "..."}));

// Parts and replacements may be a single value or a list. Lists are matched by position, so the
// first part takes the first replacement.
TEST(LuStringTest, ChangeWithReplacesPartByPart) {
    EXPECT_EQ(LuString::changeWith("a-b_c", DynValue::list({"-", "_"}), "."), "a.b.c");
    // An empty replacement falls back to the last one of the list.
    EXPECT_EQ(LuString::changeWith("ab", DynValue::list({"a", "b"}), DynValue::list({"", "x"})),
              "xx");
    // The last replacement is itself empty here, so there is nothing to fall back on and "b" is
    // removed.
    EXPECT_EQ(LuString::changeWith("ab", DynValue::list({"a", "b"}), DynValue::list({"y", ""})),
              "y");
    // Leaving out the replacement removes the part.
    EXPECT_EQ(LuString::changeWith("a-b", "-"), "ab");
    EXPECT_EQ(
        LuString::changeWith("#1 and #2", DynValue::list({"#1", "#2"}), DynValue::list({"x", "y"})),
        "x and y");
    // Each part works on the result of the one before.
    EXPECT_EQ(LuString::changeWith("ab", DynValue::list({"a", "b"}), DynValue::list({"b", "c"})),
              "cc");
    // A number is accepted as replacement and inserted as text.
    EXPECT_EQ(LuString::changeWith("n=1", "1", DynValue(2)), "n=2");
    // The list of replacements is shorter than that of parts, so "c" takes the last one available,
    // "1".
    EXPECT_EQ(LuString::changeWith("abc", DynValue::list({"a", "c"}), DynValue::list({"1"})),
              "1b1");
    // An empty part matches nothing, so no "x" is inserted between the characters.
    EXPECT_EQ(LuString::changeWith("abc", "", "x"), "abc");
}

// Each pair holds a text and its escaped form, and the same row is used in both directions. A row
// therefore has to be reversible to belong here.
class NameRoundTripTest : public testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(NameRoundTripTest, EscapesAndRestores) {
    const auto& [text, escaped] = GetParam();
    EXPECT_EQ(LuString::changeToName(text), escaped);
    EXPECT_EQ(LuString::changeFromName(escaped), text);
}

// Characters that have a code become a marker between double underscores, and the others pass
// through: "Ça" keeps its "Ç" while "Î" becomes "__I1__". Neighbouring markers each keep their own
// underscores, which is why four in a row appear between them. The long expected values are
// adjacent literals that the language joins into one.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameRoundTripTest,
    testing::Values(std::pair<std::string, std::string>{"l'été", "l__GUILL____e1__t__e1__"},
                    std::pair<std::string, std::string>{"a.b c", "a__POINT__b__SPACE__c"},
                    std::pair<std::string, std::string>{"Île-de-France",
                                                        "__I1__le__MOINS__de__MOINS__France"},
                    std::pair<std::string, std::string>{"1+1=2?", "1__PLUS__1__EGAL__2__INTER__"},
                    std::pair<std::string, std::string>{"aujourd’hui", "aujourd__GUILLa__hui"},
                    std::pair<std::string, std::string>{"\"x\"", "__GUILL2__x__GUILL2__"},
                    std::pair<std::string, std::string>{"a/b\\c", "a__SLASH__b__ASLASH__c"},
                    std::pair<std::string, std::string>{"<{[(ù)]}>",
                                                        "__INFER____OUACC____OUCRO____OUPAR____u3__"
                                                        "__FEPAR____FECRO____FEACC____SUPER__"},
                    std::pair<std::string, std::string>{"r\r\n", "r__RETCR____RETCN__"},
                    std::pair<std::string, std::string>{"Ça coûte 5$ !",
                                                        "Ça__SPACE__co__u1__te__SPACE__5__DOLAR__"
                                                        "__SPACE____EXCLA__"},
                    std::pair<std::string, std::string>{"plain", "plain"}));

// With false as second argument the accented letters stay as they are, but the apostrophe is still
// replaced.
TEST(LuStringTest, ChangeToNameWithoutAccentuationKeepsAccents) {
    EXPECT_EQ(LuString::changeToName("l'été", false), "l__GUILL__été");
}

TEST(LuStringTest, SpecialSubstitutionRoundTrips) {
    const std::string text = "Zibbo: un jeu vidéo, 42!";
    const std::string special = LuString::changeToSpecial(text);
    // Without this check a pair of functions that did nothing would pass the round trip below.
    EXPECT_NE(special, text);
    EXPECT_EQ(LuString::changeFromSpecial(special), text);
}

// The first character is raised as a whole, so the two bytes of "é" become "É", and the rest is
// lowered. A first character without case, such as "1", does not pass the capital on to the next
// one.
TEST(LuStringTest, NameCase) {
    EXPECT_EQ(LuString::setNameCase("hELLO"), "Hello");
    EXPECT_EQ(LuString::setNameCase("éCOLE"), "École");
    EXPECT_EQ(LuString::setNameCase(""), "");
    EXPECT_EQ(LuString::setNameCase("1ABC"), "1abc");
}

// The ending is added when the text does not have it yet. The optional list names further endings
// that count as present, so "file.png" is kept although ".xml" is the one to add.
TEST(LuStringTest, AddUnity) {
    EXPECT_EQ(LuString::addUnity("file", ".xml"), "file.xml");
    EXPECT_EQ(LuString::addUnity("file.xml", ".xml"), "file.xml");
    EXPECT_EQ(LuString::addUnity("file.png", ".xml", DynValue::list({".png", ".jpg"})), "file.png");
    EXPECT_EQ(LuString::addUnity("file", ".xml", DynValue::list({".png", ".jpg"})), "file.xml");
}

TEST(LuStringTest, ReversesAndRepeatsByCharacter) {
    // This text reads the same both ways by characters but not by bytes, so a reversal byte by
    // byte would fail here.
    EXPECT_EQ(LuString::setReverse("été"), "été");
    EXPECT_EQ(LuString::setReverse("abé"), "éba");
    // Covers sequences of one, three and four bytes in a single text.
    EXPECT_EQ(LuString::setReverse("a€\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80€a");
    EXPECT_EQ(LuString::setReverse(""), "");
    EXPECT_EQ(LuString::setMultiple("ab", 3), "ababab");
    // Zero and negative counts both give an empty text.
    EXPECT_EQ(LuString::setMultiple("ab", 0), "");
    EXPECT_EQ(LuString::setMultiple("ab", -2), "");
}

class SetPasteTest : public testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(SetPasteTest, IncreasesTheTrailingNumber) {
    EXPECT_EQ(LuString::setPaste(GetParam().first), GetParam().second);
}

// The digits at the end are read as one number and raised by 1, so "item9" becomes "item10" and
// "x99" gains a digit. A text without digits at the end gets "1". In "v1.9" the dot ends the
// number, which gives "v1.10" and not 2.0. The row "item 9" expects the space to disappear,
// whereas "item 1 2" keeps both of its spaces.
INSTANTIATE_TEST_SUITE_P(Cases, SetPasteTest,
                         testing::Values(std::pair<std::string, std::string>{"item", "item1"},
                                         std::pair<std::string, std::string>{"item9", "item10"},
                                         std::pair<std::string, std::string>{"a09", "a10"},
                                         std::pair<std::string, std::string>{"41", "42"},
                                         std::pair<std::string, std::string>{"", "1"},
                                         std::pair<std::string, std::string>{"item 9", "item10"},
                                         std::pair<std::string, std::string>{"élan2", "élan3"},
                                         std::pair<std::string, std::string>{"v1.9", "v1.10"},
                                         std::pair<std::string, std::string>{"item 1 2",
                                                                             "item 1 3"},
                                         std::pair<std::string, std::string>{"x99", "x100"}));

// One row for setLoop: number is the size of a chunk, and start names the side from which the
// chunks are counted.
struct LoopCase {
    std::string text;
    std::string separator;
    int number;
    std::string start;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const LoopCase& c) {
    return out << c.text << " " << c.number << " " << c.start;
}

class SetLoopTest : public testing::TestWithParam<LoopCase> {};

TEST_P(SetLoopTest, CutsIntoChunks) {
    const LoopCase& c = GetParam();
    EXPECT_EQ(LuString::setLoop(c.text, c.separator, c.number, c.start), c.expected);
}

// The side decides where the short chunk falls. Seven digits in threes leave one over: counted
// from the end it comes first, "1 234 567", and counted from the beginning it comes last, "123 456
// 7". A separator stands only between chunks, so a text that fits into one chunk is unchanged, and
// so is a text with chunk size 0.
INSTANTIATE_TEST_SUITE_P(Cases, SetLoopTest,
                         testing::Values(LoopCase{"1234567", " ", 3, "end", "1 234 567"},
                                         LoopCase{"1234567", " ", 3, "begin", "123 456 7"},
                                         LoopCase{"123456", " ", 3, "end", "123 456"},
                                         LoopCase{"123", ",", 3, "end", "123"},
                                         LoopCase{"12", ",", 3, "end", "12"},
                                         LoopCase{"abcd", "-|", 1, "begin", "a-|b-|c-|d"},
                                         LoopCase{"éèêë", ".", 2, "end", "éè.êë"},
                                         LoopCase{"éèê", ".", 2, "end", "é.èê"},
                                         LoopCase{"", " ", 3, "end", ""},
                                         LoopCase{"abc", " ", 0, "begin", "abc"}));

TEST(LuStringTest, RandomKeysAndWords) {
    TestRuntime runtime;
    // The argument is the number of two-digit groups, each followed by an underscore.
    EXPECT_TRUE(std::regex_match(LuString::getRandomKey(3), std::regex("_([0-9]{2}_){3}")));
    // A length of 31 is one leading underscore plus ten groups of three characters, so the default
    // is ten groups.
    EXPECT_EQ(LuString::getRandomKey().size(), 31u);
    // Each queued value scaled by 100 and cut to a whole number gives one group: 0.0 is 00, 0.999
    // is 99 and 0.07 is 07, padded to two digits.
    runtime.setRandomValues({0.0, 0.999, 0.07});
    EXPECT_EQ(LuString::getRandomKey(3), "_00_99_07_");

    for (int i = 0; i < 50; ++i) {
        const std::string word = LuString::getRandomWord();
        ASSERT_EQ(word.size(), 10u);
        for (std::size_t at = 0; at < word.size(); ++at) {
            // Consonants stand at even positions and vowels at odd ones, and "y" counts as a
            // vowel. The loop repeats the check because one random word could fit by chance.
            const bool vowel = std::string("aeiouy").find(word[at]) != std::string::npos;
            // The cast matters because islower is undefined for negative values, which a plain
            // char can hold.
            ASSERT_TRUE(std::islower(static_cast<unsigned char>(word[at])));
            ASSERT_EQ(vowel, at % 2 == 1) << word;
        }
    }
    EXPECT_EQ(LuString::getRandomWord(0), "");
}

TEST(LuStringTest, RandomHexadecimalColours) {
    TestRuntime runtime;
    const std::regex colour("[0-9A-F]{6}");
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(std::regex_match(LuString::getRandomHexadecimal(), colour));
    }
    // With true as last argument each component is one digit written twice. The empty one is drawn
    // at random, so the test can only require that its two digits are equal.
    const std::string doubled = LuString::getRandomHexadecimal("A", "", "3", true);
    ASSERT_EQ(doubled.size(), 6u);
    EXPECT_EQ(doubled.substr(0, 2), "AA");
    EXPECT_EQ(doubled[2], doubled[3]);
    EXPECT_EQ(doubled.substr(4), "33");
    // Without doubling, a given digit is the first of its component and the second is random.
    const std::string given = LuString::getRandomHexadecimal("1", "2", "3");
    EXPECT_TRUE(std::regex_match(given, std::regex("1[0-9A-F]2[0-9A-F]3[0-9A-F]")));
    // A random value of 0.0 gives the digit 0, which makes the empty component "00".
    runtime.setRandomValues({0.0});
    EXPECT_EQ(LuString::getRandomHexadecimal("", "7", "8", true), "007788");
}

// The figures agree with the mean of the digits divided by 15 and cut towards zero. In 808080 the
// mean is 4, and 4 / 15 is 26.67 per cent, hence 26. Lower-case digits give -6, which fits a value
// of -1 for each of them: -1 / 15 is -6.67 per cent.
TEST(LuStringTest, ColourBrightness) {
    EXPECT_EQ(LuString::changeColorToPercent("FFFFFF"), 100);
    EXPECT_EQ(LuString::changeColorToPercent("000000"), 0);
    EXPECT_EQ(LuString::changeColorToPercent("808080"), 26);
    EXPECT_EQ(LuString::changeColorToPercent("ffffff"), -6);
}

// The flag end chooses the side from which the search for digits starts.
struct NumberCase {
    std::string text;
    bool end;
    double number;
};

std::ostream& operator<<(std::ostream& out, const NumberCase& c) {
    return out << c.text << (c.end ? " from the end" : " from the start");
}

class ChangeToNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ChangeToNumberTest, ReadsTheDigitsNearestTheEnd) {
    EXPECT_EQ(LuString::changeToNumber(GetParam().text, GetParam().end), GetParam().number);
}

// The search skips other characters until it meets digits and stops after that run, so "a1b2"
// gives 2 from the end and 1 from the start. Spaces do not break a run, which makes "x 1 2" read
// as 12. A text without digits gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, ChangeToNumberTest,
                         testing::Values(NumberCase{"level12", true, 12},
                                         NumberCase{"a1b2", true, 2}, NumberCase{"a1b2", false, 1},
                                         NumberCase{"abc", true, 0}, NumberCase{"", true, 0},
                                         NumberCase{"x 1 2", true, 12},
                                         NumberCase{"12 ab", true, 12}, NumberCase{"abc ", true, 0},
                                         NumberCase{"é07é", true, 7},
                                         NumberCase{"34abc56", false, 34}));

class LuStringPathTest : public LuStringReportTest {};

// The path may be a text with dots or a list of steps. Each step looks up a key in a bag, an index
// in a list or a property of an object, and an empty path gives back the starting value itself.
TEST_F(LuStringPathTest, WalksAlongThePath) {
    const DynValue leaf = DynValue::bag({{"c", 5}});
    const DynValue tree =
        DynValue::bag({{"a", DynValue::bag({{"b", leaf}, {"list", DynValue::list({"x", "y"})}})}});
    EXPECT_EQ(LuString::changePathToObject("a.b.c", tree).text(), "5");
    EXPECT_TRUE(LuString::changePathToObject(DynValue::list({"a", "b"}), tree).identical(leaf));
    EXPECT_EQ(LuString::changePathToObject("a.list.1", tree).text(), "y");
    EXPECT_TRUE(LuString::changePathToObject("", tree).identical(tree));
    EXPECT_TRUE(LuString::changePathToObject(DynValue(), tree).identical(tree));
    auto object = std::make_shared<PlainObject>();
    object->setProperty("x", 3);
    EXPECT_EQ(LuString::changePathToObject("x", DynValue(object)).text(), "3");
    EXPECT_TRUE(runtime.logLines().empty());
}

// The failing step is "z", but the report shows the whole path with its steps joined by commas.
// The title names another function than the one called here, and callers see null.
TEST_F(LuStringPathTest, AMissingPathReports) {
    const DynValue tree = DynValue::bag({{"a", DynValue::bag()}});
    EXPECT_TRUE(LuString::changePathToObject("a.z.c", tree).isNull());
    const std::vector<std::string> expected = {
        RULE, "Erreur dans la fonction GetChemin() de MiscTools",
        "Le chemin d'accés : « a,z,c » est introuvable sur [object Object]", RULE};
    EXPECT_EQ(runtime.logLines(), expected);

    runtime.clearLog();
    // With false as third argument a missing path gives undefined instead of null, and the log
    // stays empty.
    EXPECT_TRUE(LuString::changePathToObject("a.z", tree, false).isUndefined());
    EXPECT_TRUE(LuString::changePathToObject("a.list.7", tree, false).isUndefined());
    EXPECT_TRUE(runtime.logLines().empty());
}

class LuStringJsonTest : public LuStringReportTest {};

// One object covers each kind of JSON value, including null inside a list, a nested object and an
// empty one.
TEST_F(LuStringJsonTest, ReadsValues) {
    const DynValue value = LuString::changeJSONToValue(
        R"({"name": "Zibbo", "n": 2.5, "big": 12345678901, "list": [1, "two", null, true, {"k": -3}], "empty": {}})");
    ASSERT_TRUE(value.isBag());
    EXPECT_EQ(value.get("name").text(), "Zibbo");
    EXPECT_EQ(value.get("n").number(), 2.5);
    // This number does not fit into 32 bits, so it shows that numbers are not narrowed to a common
    // int.
    EXPECT_EQ(value.get("big").number(), 12345678901.0);
    const dyn::List& list = value.get("list").asList();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].number(), 1);
    EXPECT_EQ(list[1].text(), "two");
    EXPECT_TRUE(list[2].isNull());
    EXPECT_TRUE(list[3].boolean());
    EXPECT_EQ(list[4].get("k").number(), -3);
    EXPECT_TRUE(value.get("empty").isBag());
    EXPECT_EQ(LuString::changeJSONToValue(" \"é\\u00e9\" ").text(), "éé");
    EXPECT_EQ(LuString::changeJSONToValue("[]").asList().size(), 0u);
    // When a key appears twice, the later value wins.
    EXPECT_EQ(LuString::changeJSONToValue("{\"a\": 1, \"a\": 2}").get("a").number(), 2);
    EXPECT_TRUE(runtime.logLines().empty());
}

TEST_F(LuStringJsonTest, InvalidTextReports) {
    // Covers an open object, an empty text, a trailing comma, single quotes, a cut literal, a
    // broken UTF-8 sequence and extra text after a complete value.
    for (const std::string text : {"{", "", "[1,]", "{'a': 1}", "tru", "\"\xC3\"", "[1] x"}) {
        runtime.clearLog();
        EXPECT_TRUE(LuString::changeJSONToValue(text).isNull()) << text;
        const std::vector<std::string> expected = {
            RULE,
            "Erreur dans la fonction changeJSONToValue() de LuString",
            "Impossible de convertir la chaîne de caractères en JSON.",
            "Le début de ces caractères est : ",
            text,
            RULE};
        EXPECT_EQ(runtime.logLines(), expected) << text;
    }
}

TEST_F(LuStringJsonTest, ReportsStartWithTheFirstCharacters) {
    std::string text = "{";
    for (int i = 0; i < 300; ++i) {
        text += "é";
    }
    EXPECT_TRUE(LuString::changeJSONToValue(text).isNull());
    // Stops the test before the access by index below, which would run past the end of a shorter
    // log.
    ASSERT_EQ(runtime.logLines().size(), 6u);
    // The brace and 199 accented letters of two bytes each.
    EXPECT_EQ(runtime.logLines()[4], text.substr(0, 1 + 199 * 2) + "...");
}

// A parser that calls itself for each bracket could exhaust the stack on 100000 levels, so such a
// text has to fail like any other invalid one. The 100 levels further down show that ordinary
// nesting is still accepted.
TEST_F(LuStringJsonTest, NestingTooDeepIsRefusedWithoutCrashing) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_TRUE(LuString::changeJSONToValue(deep).isNull());
    EXPECT_TRUE(runtime.logContains("Impossible de convertir la chaîne de caractères en JSON."));
    const std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(LuString::changeJSONToValue(fine).isList());
}

TEST(LuStringTest, QueryTextToBag) {
    TestRuntime runtime;
    // Values have their name markers restored, so "__SPACE__" becomes a space. An empty value
    // reads as the number 0, and spaces around a number are ignored.
    const DynValue bag = LuString::changeGetToObject("a=b__SPACE__c&n=2&x=&y= 3 ");
    EXPECT_EQ(bag.get("a").text(), "b c");
    EXPECT_EQ(bag.get("n").number(), 2);
    EXPECT_EQ(bag.get("x").number(), 0);
    EXPECT_EQ(bag.get("y").number(), 3);
    EXPECT_EQ(bag.asBag().size(), 4u);

    const DynValue param = DynValue::bag({{"and", ";"}, {"equal", ":"}, {"conversion", false}});
    // Uses other separators and no conversion. "k:v:w" keeps just the piece after the first colon,
    // while "lone" and the empty pieces have no colon and are dropped, which leaves two entries.
    const DynValue raw = LuString::changeGetToObject("a:b__SPACE__c;k:v:w;lone;;", param);
    EXPECT_EQ(raw.get("a").text(), "b__SPACE__c");
    EXPECT_EQ(raw.get("k").text(), "v");
    EXPECT_EQ(raw.asBag().size(), 2u);
    EXPECT_FALSE(param.get("conversion").truthy());

    // The options bag is filled in place with the defaults, even for an empty text. The const
    // applies to the handle and not to the bag behind it.
    const DynValue defaults = DynValue::bag();
    EXPECT_TRUE(LuString::changeGetToObject("", defaults).asBag().empty());
    EXPECT_EQ(defaults.get("and").text(), "&");
    EXPECT_EQ(defaults.get("equal").text(), "=");
    EXPECT_TRUE(defaults.get("conversion").truthy());
}

struct AlphabetCase {
    std::string string1;
    std::string string2;
    std::string first;
};

std::ostream& operator<<(std::ostream& out, const AlphabetCase& c) {
    return out << c.string1 << " / " << c.string2;
}

class AlphabetTest : public testing::TestWithParam<AlphabetCase> {};

TEST_P(AlphabetTest, ComparesInTheCollatingOrder) {
    const AlphabetCase& c = GetParam();
    // Picks the text that is not expected first, which is the answer when the order is reversed by
    // false.
    const std::string& other = c.first == c.string1 ? c.string2 : c.string1;
    EXPECT_EQ(LuString::getFirstByAlphabet(c.string1, c.string2), c.first);
    EXPECT_EQ(LuString::getFirstByAlphabet(c.string1, c.string2, false), other);
    EXPECT_EQ(LuString::getOrderByAlphabet(c.string1, c.string2), c.first);
    EXPECT_EQ(LuString::getOrderByAlphabet(c.string1, c.string2, false), other);
}

// The order goes character by character, with an accented letter placed after its plain form and
// before the next letter: "éa" comes after "eb" because "é" already follows "e", yet "é" comes
// before "f". "œ" falls between "oz" and "pa", digits come before letters, and an invalid byte
// comes before "a".
INSTANTIATE_TEST_SUITE_P(
    Cases, AlphabetTest,
    testing::Values(AlphabetCase{"éa", "eb", "eb"}, AlphabetCase{"abc", "ab", "ab"},
                    AlphabetCase{"ab", "abc", "ab"}, AlphabetCase{"Zoo", "apple", "apple"},
                    AlphabetCase{"é", "f", "é"}, AlphabetCase{"e", "é", "e"},
                    AlphabetCase{"ê", "è", "è"}, AlphabetCase{"œuf", "oz", "oz"},
                    AlphabetCase{"œuf", "pa", "œuf"}, AlphabetCase{"z", "9", "9"},
                    AlphabetCase{"a b", "ab", "ab"}, AlphabetCase{"a!", "a-", "a-"},
                    AlphabetCase{"É", "ea", "ea"}, AlphabetCase{"zz", "ß", "ß"},
                    AlphabetCase{"x\xFF", "xa", "x\xFF"}));

// Texts that differ only in case count as equal, so the first argument is returned whichever way
// round they are given.
TEST(LuStringTest, EqualTextsGiveTheFirst) {
    EXPECT_EQ(LuString::getFirstByAlphabet("Abc", "aBC"), "Abc");
    EXPECT_EQ(LuString::getFirstByAlphabet("aBC", "Abc"), "aBC");
}

// Both high bytes begin a sequence that is not completed. Each then counts as one character, so
// the text has three and no function may drop or join them.
TEST(LuStringTest, InvalidUtf8IsCountedByteByByte) {
    const std::string broken = "a\xE9\xC3";
    // The literal is split because a hexadecimal escape takes in every hexadecimal digit that
    // follows, and "a" is one. The splits before "ABC" and "1" below have the same reason.
    EXPECT_EQ(LuString::setReverse(broken), "\xC3\xE9"
                                            "a");
    EXPECT_EQ(LuString::getSection(broken, "", 1).text(), "\xE9");
    EXPECT_EQ(LuString::removeSectionAfter(broken, 2), "a\xE9...");
    EXPECT_EQ(LuString::setNameCase("\xC3"
                                    "ABC"),
              "\xC3"
              "abc");
    EXPECT_EQ(LuString::setLoop(broken, "-", 1), "a-\xE9-\xC3");
    EXPECT_EQ(LuString::setPaste("\xC3"), "\xC3"
                                          "1");
    EXPECT_EQ(LuString::changeToNumber("7\xE9"), 7);
    // Two characters without a digit value give the same -6 as six of them, which fits a mean
    // taken over the characters present.
    EXPECT_EQ(LuString::changeColorToPercent("\xFF\xFF"), -6);
}

} // namespace
