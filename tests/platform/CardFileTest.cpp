/*
 * Checks how a card file is named from a local time and how it reaches the disk, first under a
 * temporary name and then under its own. Tests hand writeCardFile a folder, the fixed moment NOON
 * and a callback that produces the contents, then compare the CardOutcome with what the folder
 * holds. The failing cases come from the callback, from unusable folders or from a second whose
 * names are all taken, and look at the error told and at what stays behind.
 */
#include "platform/CardFile.h"

#include "support/FileContents.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::cardFileName;
using platform::CardOutcome;
using platform::writeCardFile;

// std::tm counts years from 1900 and months from 0, so 2027 and 1 are stored as 127 and 0. The
// weekday, the day of the year and the daylight flag stay zero.
std::tm moment(int year, int month, int day, int hour, int minute, int second) {
    std::tm at{};
    at.tm_year = year - 1900;
    at.tm_mon = month - 1;
    at.tm_mday = day;
    at.tm_hour = hour;
    at.tm_min = minute;
    at.tm_sec = second;
    return at;
}

// One moment shared by the tests puts their cards in the same second, which makes names collide on
// purpose. Its one-digit month, day, minute and second also show the zero padding: 0104 and 0509.
const std::tm NOON = moment(2027, 1, 4, 12, 5, 9);

TEST(CardFileNameTest, IsTheLocalDateAndTimeWithACountFromTheSecondCardOfASecond) {
    EXPECT_EQ(cardFileName(NOON), "zibbo-20270104-120509.png");
    EXPECT_EQ(cardFileName(moment(1999, 12, 31, 23, 59, 59)), "zibbo-19991231-235959.png");
    EXPECT_EQ(cardFileName(NOON, 2), "zibbo-20270104-120509-2.png");
    EXPECT_EQ(cardFileName(NOON, 12), "zibbo-20270104-120509-12.png");
}

// Gives each test a folder of its own, named after the test and the process so that runs side by
// side do not meet. A parameterised test's name holds a slash, as in "…IsNamed/0", which nests
// root_ one level deeper; create_directories copes with that where create_directory would fail.
class CardFileTest : public testing::Test {
protected:
    CardFileTest()
        : root_(fs::path(testing::TempDir()) /
                ("zibbo_card_file_" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                 std::to_string(getpid()))) {
        // Files left by an earlier run under the same process number would take card names, so the
        // folder starts empty.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~CardFileTest() override { fs::remove_all(root_); }

    // Writes `text` to the file it is given, and tells which file that was.
    static CardOutcome writeText(const fs::path& folder, const std::string& text,
                                 std::string* writtenTo = nullptr) {
        return writeCardFile(folder.string(), NOON, [&](const std::string& file, std::string&) {
            // The callback is given the temporary file, not the final one, so this is how a test
            // learns the temporary name.
            if (writtenTo) {
                *writtenTo = file;
            }
            // The unnamed stream closes at the end of this statement, so the contents are in the
            // file before the callback reports success and the file is renamed.
            std::ofstream(file, std::ios::binary) << text;
            return true;
        });
    }

    // The names of what the folder holds.
    static std::vector<std::string> namesIn(const fs::path& folder) {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator gives its entries in no set order; sorting lets the lists be
        // compared whole.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
};

TEST_F(CardFileTest, TheCardIsWrittenUnderATemporaryNameInTheFolderThenTakesItsOwn) {
    std::string temporary;
    const CardOutcome outcome = writeText(root_, "picture", &temporary);
    ASSERT_TRUE(outcome.written) << outcome.error;
    EXPECT_EQ(outcome.path, (root_ / "zibbo-20270104-120509.png").string());
    EXPECT_EQ(outcome.folder, root_.string());
    EXPECT_EQ(fs::path(temporary).parent_path(), root_) << "a rename within one file system";
    EXPECT_NE(fs::path(temporary).filename(), "zibbo-20270104-120509.png");
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(fileContents(outcome.path), "picture");
    EXPECT_EQ(namesIn(root_), std::vector<std::string>{"zibbo-20270104-120509.png"});
}

TEST_F(CardFileTest, AMissingFolderIsMadeWithTheFoldersAboveIt) {
    const fs::path folder = root_ / "Pictures" / "Zibbo";
    const CardOutcome outcome = writeText(folder, "picture");
    ASSERT_TRUE(outcome.written) << outcome.error;
    EXPECT_EQ(fileContents(folder / "zibbo-20270104-120509.png"), "picture");
}

TEST_F(CardFileTest, ACardOfTheSameSecondTakesTheNextNameAndNoneIsWrittenOver) {
    for (const char* text : {"first", "second", "third"}) {
        ASSERT_TRUE(writeText(root_, text).written);
    }
    EXPECT_EQ(fileContents(root_ / "zibbo-20270104-120509.png"), "first");
    EXPECT_EQ(fileContents(root_ / "zibbo-20270104-120509-2.png"), "second");
    EXPECT_EQ(fileContents(root_ / "zibbo-20270104-120509-3.png"), "third");
    // A folder standing at a card's name takes that name too.
    fs::create_directories(root_ / "zibbo-20270104-120509-4.png");
    // The plain name, -2 and -3 are files and -4 is a folder, so the first free count is 5.
    EXPECT_EQ(writeText(root_, "fifth").path, (root_ / "zibbo-20270104-120509-5.png").string());
}

TEST_F(CardFileTest, WhenEveryNameOfTheSecondIsTakenNothingIsWrittenAndNothingLeftBehind) {
    std::vector<std::string> taken;
    // Count 1 is the plain name without a suffix, so this takes that name and those from -2 to
    // -1000. The search for a free name has to give up within that range.
    for (int count = 1; count <= 1000; ++count) {
        taken.push_back(cardFileName(NOON, count));
        std::ofstream(root_ / taken.back()) << "older";
    }
    // Text order is not count order: "-10.png" comes before "-2.png", and the plain name comes
    // after both because '-' sorts before '.'. namesIn sorts the same way.
    std::sort(taken.begin(), taken.end());
    const CardOutcome outcome = writeText(root_, "picture");
    EXPECT_FALSE(outcome.written);
    EXPECT_TRUE(outcome.path.empty());
    EXPECT_EQ(outcome.error, "every name of this second is taken");
    EXPECT_EQ(namesIn(root_), taken) << "no temporary file stays";
    EXPECT_EQ(fileContents(root_ / cardFileName(NOON, 1000)), "older");
}

TEST_F(CardFileTest, AWriteThatFailsHalfWayLeavesNoFileBehind) {
    // The callback leaves its partial file where it is and only returns false, so the removal
    // checked below is the work of writeCardFile. The callback's own error text must come back
    // unchanged.
    const CardOutcome outcome =
        writeCardFile(root_.string(), NOON, [](const std::string& file, std::string& error) {
            std::ofstream(file, std::ios::binary) << "half a pict";
            error = "no space left on the device";
            return false;
        });
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.error, "no space left on the device");
    EXPECT_EQ(outcome.folder, root_.string());
    EXPECT_TRUE(outcome.path.empty());
    EXPECT_TRUE(namesIn(root_).empty());
}

// The parameters are built before a fixture exists, so a case cannot hold its folder; it holds a
// function that makes one from root_ once the test runs. As a plain function pointer, `make`
// accepts only lambdas without captures.
struct UnusableFolder {
    const char* why;
    // Made under the test's folder; gives the folder to write into.
    fs::path (*make)(const fs::path& root);
};

// GoogleTest prints the parameter through this operator, which it finds because it stands in the
// type's own namespace. Without it a failing case would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const UnusableFolder& c) {
    return out << c.why;
}

class UnusableFolderTest : public CardFileTest,
                           public testing::WithParamInterface<UnusableFolder> {};

TEST_P(UnusableFolderTest, NothingIsWrittenAndTheFolderIsNamed) {
    const fs::path folder = GetParam().make(root_);
    // Tells a folder given up before the callback is called from a write that was tried and
    // failed.
    bool asked = false;
    const CardOutcome outcome =
        writeCardFile(folder.string(), NOON, [&](const std::string&, std::string&) {
            asked = true;
            return true;
        });
    EXPECT_FALSE(outcome.written);
    EXPECT_FALSE(asked) << "nothing to write into";
    EXPECT_EQ(outcome.folder, folder.string());
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_TRUE(outcome.path.empty());
}

// The first two cases put a regular file where a folder is needed, once at the folder itself and
// once at its parent. The last gives an empty path, which names no folder at all.
INSTANTIATE_TEST_SUITE_P(
    Folders, UnusableFolderTest,
    testing::Values(UnusableFolder{"a file",
                                   [](const fs::path& root) {
                                       std::ofstream(root / "Zibbo") << "not a folder";
                                       return root / "Zibbo";
                                   }},
                    UnusableFolder{"under a file",
                                   [](const fs::path& root) {
                                       std::ofstream(root / "Pictures") << "not a folder";
                                       return root / "Pictures" / "Zibbo";
                                   }},
                    // Where nobody may make a folder, whoever runs the tests.
                    UnusableFolder{"in a system file system",
                                   [](const fs::path&) { return fs::path("/proc/zibbo-cards"); }},
                    UnusableFolder{"none", [](const fs::path&) { return fs::path(); }}));

// Writes through a stream, as the PNG writer does, and says when the file cannot be made.
bool writeThroughStream(const std::string& file, std::string& error) {
    // A stream that fails to open does not throw by default and ignores what is written to it, so
    // the one test after the write also catches a failed opening.
    std::ofstream out(file, std::ios::binary);
    out << "picture";
    if (!out) {
        error = "cannot open the file";
        return false;
    }
    return true;
}

// Unlike the cases of UnusableFolderTest, this folder exists, so the callback is reached and its
// own error is the one told.
TEST_F(CardFileTest, AFolderThatCannotBeWrittenKeepsNoFile) {
    // A folder that stands, where not even the superuser makes files.
    const CardOutcome outcome = writeCardFile("/proc", NOON, writeThroughStream);
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.folder, "/proc");
    EXPECT_EQ(outcome.error, "cannot open the file");
    EXPECT_FALSE(fs::exists("/proc/zibbo-20270104-120509.png"));
}

TEST_F(CardFileTest, AFolderWithoutTheRightToWriteKeepsNoFile) {
    // Permission bits do not hold the superuser back, so the write would succeed and the test
    // would prove nothing.
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into any folder";
    }
    // Reading and passing through stay allowed; only making files in the folder is taken away.
    fs::permissions(root_, fs::perms::owner_read | fs::perms::owner_exec);
    const CardOutcome outcome = writeCardFile(root_.string(), NOON, writeThroughStream);
    // Given back before the checks, so that namesIn and the fixture's clean-up work on a folder
    // with full rights whatever the outcome.
    fs::permissions(root_, fs::perms::owner_all);
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.error, "cannot open the file");
    EXPECT_TRUE(namesIn(root_).empty());
}

} // namespace
