/*
 * Checks how a player's own word lists are read, first as text in memory, then as files in a
 * language folder. The parameterised cases feed one text at a time to the parser and compare the
 * entries kept and the problems found. The fixture builds a fresh folder for each test, lets one
 * call work through the three slots in place, and compares both the returned report lines and the
 * lists. A list that stays as it was shows that the file for its slot was refused or absent.
 */
#include "appRun_ZZZ/ZZZOwnList.h"

#include "support/FileContents.h"
#include "support/NonFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>

// A problem as a failing check shows it.
void PrintTo(const ZZZOwnList::Problem& problem, std::ostream* out) {
    *out << problem.line << ": " << problem.reason;
}

namespace {

namespace fs = std::filesystem;
using List = ZZZOwnList::List;

// A font that draws lower-case ASCII, digits, spaces, apostrophes and "é".
bool drawable(char32_t character) {
    // Capitals are left out on purpose: the cases use words such as "Cat" and "Song" to provoke
    // the report of a character that cannot be drawn.
    return (character >= U'a' && character <= U'z') || (character >= U'0' && character <= U'9') ||
           character == U' ' || character == U'\'' || character == U'é';
}

struct ParseCase {
    const char* name;
    std::string text;
    std::optional<List> entries;
    std::vector<ZZZOwnList::Problem> problems;
};

void PrintTo(const ParseCase& tested, std::ostream* out) {
    *out << tested.name;
}

// One character over the longest entry that is kept, 40.
const std::string FORTY_ONE(41, 'a');

// Repeats a whole string because "é" takes two bytes in UTF-8, which the fill constructor of
// std::string cannot repeat. Forty of them are 80 bytes, so a length check that counted bytes
// would fail the case.
std::string repeated(const std::string& text, int times) {
    std::string made;
    for (int time = 0; time < times; ++time) {
        made += text;
    }
    return made;
}

class ZZZOwnListParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ZZZOwnListParseTest, KeepsTheGoodEntriesAndSaysWhereTheOthersAre) {
    const ZZZOwnList::Outcome outcome = ZZZOwnList::parse(GetParam().text, &drawable);
    EXPECT_EQ(outcome.entries, GetParam().entries);
    EXPECT_EQ(outcome.problems, GetParam().problems);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZZZOwnListParseTest,
    testing::Values(
        ParseCase{"TrimmedBlankAndCommentLinesIgnored",
                  "# my words\n  owl \n\n\tfox\r\n   \n#not this\nélan\n",
                  List{"owl", "fox", "élan"},
                  {}},
        ParseCase{"LastLineWithoutEnd", "a\nb\nc", List{"a", "b", "c"}, {}},
        ParseCase{"FortyCharactersKeptFortyOneLeftOut",
                  std::string(40, 'b') + "\n" + FORTY_ONE + "\nc\nd\n",
                  List{std::string(40, 'b'), "c", "d"},
                  {{2, "longer than 40 characters, left out"}}},
        ParseCase{"LengthCountsCharactersNotBytes",
                  "ab\n" + repeated("é", 40) + "\nc\n" + repeated("é", 41) + "\n",
                  List{"ab", repeated("é", 40), "c"},
                  {{4, "longer than 40 characters, left out"}}},
        ParseCase{"CharacterTheFontLacks",
                  "owl\nCat\nfox\nbee\n",
                  List{"owl", "fox", "bee"},
                  {{2, "the fonts cannot draw \"C\", left out"}}},
        ParseCase{"RepeatLeftOut",
                  "owl\nfox\n owl\nbee\n",
                  List{"owl", "fox", "bee"},
                  {{3, "repeats line 1, left out"}}},
        ParseCase{"TwoEntriesKeepTheShippedList",
                  "owl\nfox\n",
                  std::nullopt,
                  {{0, "it holds 2 usable entries, fewer than 3"}}},
        ParseCase{
            "RepeatsDoNotCountAsDistinct",
            "owl\nfox\nowl\n",
            std::nullopt,
            {{0, "it holds 2 usable entries, fewer than 3"}, {3, "repeats line 1, left out"}}},
        ParseCase{"InvalidUtf8NamesItsLine",
                  "owl\nfox\nb\xff"
                  "e\n",
                  std::nullopt,
                  {{0, "it is not valid UTF-8 (line 3)"}}},
        ParseCase{"EmptyFile", "", std::nullopt, {{0, "it holds 0 usable entries, fewer than 3"}}},
        ParseCase{"TooManyLines",
                  std::string(1000000, '\n'),
                  std::nullopt,
                  {{0, "it has more than 10000 lines"}}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

class ZZZOwnListFileTest : public testing::Test {
protected:
    // Members are initialised before this body runs, so the path is ready here. Removing first
    // clears anything left at that path, and a missing folder is no error to remove_all.
    ZZZOwnListFileTest() {
        fs::remove_all(folder);
        fs::create_directories(folder / "en");
    }
    ~ZZZOwnListFileTest() override { fs::remove_all(folder); }

    // Binary mode keeps each line end as written on every platform. The temporary stream closes at
    // the end of the statement, so the text is on disk before the lists are read.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder / "en" / name, std::ios::binary) << text;
    }
    // Slots follow the order word1, word2, media, the same in the lists and in the font checks.
    std::vector<std::string> replace(std::array<List, 3>& lists) {
        return ZZZOwnList::replace(folder.string(), "en", lists, {&drawable, &drawable, &drawable});
    }

    const fs::path folder = temporaryFileOfThisProcess("zibbo_own_lists");
    // One entry each, fewer than the three a file must supply, so a shipped list cannot be
    // confused with one that was read.
    std::array<List, 3> shipped = {List{"w1"}, List{"w2"}, List{"m"}};
};

TEST_F(ZZZOwnListFileTest, APresentFileReplacesItsSlotAloneAndAMissingOneKeepsTheShippedList) {
    write("word2.txt", "owl\nfox\nbee\n");
    std::array<List, 3> lists = shipped;
    EXPECT_EQ(replace(lists), std::vector<std::string>{});
    EXPECT_EQ(lists, (std::array<List, 3>{List{"w1"}, List{"owl", "fox", "bee"}, List{"m"}}));
}

TEST_F(ZZZOwnListFileTest, TheReportNamesFileAndLineAndAFailingFileKeepsTheShippedList) {
    write("word1.txt", "owl\nfox\n");
    write("media.txt", "poem\nSong\nplay\nfilm\n");
    std::array<List, 3> lists = shipped;
    const std::string word1 = (folder / "en" / "word1.txt").string();
    const std::string media = (folder / "en" / "media.txt").string();
    EXPECT_EQ(replace(lists),
              (std::vector<std::string>{
                  word1 + ": it holds 2 usable entries, fewer than 3, the shipped list stays",
                  media + " line 2: the fonts cannot draw \"S\", left out"}));
    EXPECT_EQ(lists, (std::array<List, 3>{List{"w1"}, List{"w2"}, List{"poem", "play", "film"}}));
}

TEST_F(ZZZOwnListFileTest, ManyProblemsAreCountedPastTheFirstTen) {
    std::string text = "owl\nfox\nbee\n";
    for (int i = 0; i < 25; ++i) {
        text += FORTY_ONE + "\n";
    }
    write("word1.txt", text);
    std::array<List, 3> lists = shipped;
    const std::vector<std::string> report = replace(lists);
    ASSERT_EQ(report.size(), 11u);
    EXPECT_EQ(report.front(), (folder / "en" / "word1.txt").string() +
                                  " line 4: longer than 40 characters, left out");
    EXPECT_EQ(report.back(), (folder / "en" / "word1.txt").string() + ": 15 more problems");
    EXPECT_EQ(lists[0], (List{"owl", "fox", "bee"}));
}

TEST_F(ZZZOwnListFileTest, WhatIsNoRegularFileIsReportedWithoutWaitingOrReading) {
    for (const NonFile& made : makeNonFiles(folder / "made")) {
        // The entry of the previous round must go first, since a rename cannot put every kind of
        // entry over another. Renaming moves the entry without opening it, which could block for
        // some kinds.
        fs::remove_all(folder / "en" / "word1.txt");
        fs::rename(folder / "made" / made.name, folder / "en" / "word1.txt");
        std::array<List, 3> lists = shipped;
        EXPECT_EQ(replace(lists),
                  std::vector<std::string>{(folder / "en" / "word1.txt").string() + ": " +
                                           made.reason + ", the shipped list stays"})
            << made.name;
        EXPECT_EQ(lists, shipped);
    }
}

TEST_F(ZZZOwnListFileTest, AFileOverTheCapIsNotRead) {
    // Three good entries come first, so too few entries cannot be the reason for refusal. They
    // take 12 bytes, which puts the file exactly that much over the cap.
    write("word1.txt", "owl\nfox\nbee\n" + std::string(ZZZOwnList::MAX_FILE_SIZE, 'a'));
    std::array<List, 3> lists = shipped;
    EXPECT_EQ(replace(lists),
              std::vector<std::string>{(folder / "en" / "word1.txt").string() +
                                       ": it is larger than 1024 KiB, the shipped list stays"});
    EXPECT_EQ(lists, shipped);
}

TEST_F(ZZZOwnListFileTest, AnUnreadableFileIsReported) {
    write("word1.txt", "owl\nfox\nbee\n");
    fs::permissions(folder / "en" / "word1.txt", fs::perms::none);
    // Some accounts, such as root, can read a file despite its permissions, and then the failure
    // under test cannot be produced.
    if (std::ifstream(folder / "en" / "word1.txt").good()) {
        GTEST_SKIP() << "the tests run with the rights to read any file";
    }
    std::array<List, 3> lists = shipped;
    const std::vector<std::string> report = replace(lists);
    ASSERT_EQ(report.size(), 1u);
    // Only the file name and the ending are compared, the reason between them is left open.
    EXPECT_NE(report[0].find("word1.txt: "), std::string::npos) << report[0];
    EXPECT_NE(report[0].find(", the shipped list stays"), std::string::npos) << report[0];
    EXPECT_EQ(lists, shipped);
}

TEST_F(ZZZOwnListFileTest, ALanguageFolderThatIsNoFolderIsReportedOnce) {
    // A plain file takes the place of the folder, and one line covers all three slots instead of
    // one for each.
    fs::remove_all(folder / "en");
    std::ofstream(folder / "en") << "owl\n";
    std::array<List, 3> lists = shipped;
    EXPECT_EQ(replace(lists),
              std::vector<std::string>{"Word lists " + (folder / "en").string() +
                                       ": it is no folder, the shipped lists stay"});
    EXPECT_EQ(lists, shipped);
}

TEST_F(ZZZOwnListFileTest, NoFolderOrNoneNamedKeepsEverythingQuietly) {
    std::array<List, 3> lists = shipped;
    // Unlike a file in the folder's place, an absent folder gives no report. No text is read in
    // either call, so empty font checks are enough.
    EXPECT_TRUE(ZZZOwnList::replace((folder / "absent").string(), "en", lists, {}).empty());
    EXPECT_TRUE(ZZZOwnList::replace("", "en", lists, {}).empty());
    EXPECT_EQ(lists, shipped);
}

} // namespace
