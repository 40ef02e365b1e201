/*
 * Tests SqliteStorage on files in a temporary folder: values are written under an area and a key,
 * flushed, and read back by a new storage on the same file. A written value can be read from the
 * same storage at once, but it takes a flush() of its area to bring it to the file. open() closes
 * the storage before it and empties the log, so the log checks count only what the latest storage
 * reported. Where a file can't be used, the tests look at what was moved aside, at inMemory() and
 * at the single report.
 */
#include "platform/sqlite/SqliteStorage.h"

#include "platform/StoredValue.h"
#include "support/BackendHarness.h"
#include "support/FileContents.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::SqliteStorage;

class SqliteStorageTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(testing::TempDir()) /
                  ("zibbo_storage_" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "_" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = (folder_ / "storage.sqlite").string();
    }
    void TearDown() override {
        // The storage is closed before its folder is deleted under it.
        storage_.reset();
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }

    SqliteStorage& open(const std::string& file) {
        // The old storage must go first, since make_unique would otherwise open the file while the
        // old one still holds it. A reference from an earlier open() is dead from here on.
        storage_.reset();
        // Emptied after the old storage is gone, so that nothing logged while closing counts for
        // the new one.
        harness_.logLines.clear();
        storage_ = std::make_unique<SqliteStorage>(harness_.context(), file);
        return *storage_;
    }
    SqliteStorage& open() { return open(file_); }

    // The files of the folder other than the storage file and its journal.
    std::vector<fs::path> movedAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            // A journal moved along with its database is left out, so one unsound file counts as
            // one entry.
            if (entry.path().filename().string().starts_with("storage.sqlite.corrupt-") &&
                !entry.path().string().ends_with("-wal")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    static void writeFile(const fs::path& file, const std::string& bytes) {
        // The stream is a temporary: it is closed at the end of the statement, so the bytes are
        // written out before a storage opens the file.
        std::ofstream(file, std::ios::binary) << bytes;
    }

    fs::path folder_;
    std::string file_;
    BackendHarness harness_;
    // Declared after the harness whose context it is built with, so it is destroyed first.
    std::unique_ptr<SqliteStorage> storage_;
};

std::string binaryLookingText() {
    std::string text;
    // Control characters, quotes and the backslash are all among these codes; the zero byte is
    // left out.
    for (int code = 1; code < 128; ++code) {
        text += static_cast<char>(code);
    }
    // U+0080, U+2028, U+FFFD, U+FFFF and an emoji, as UTF-8.
    return text + "\xc2\x80\xe2\x80\xa8\xef\xbf\xbd\xef\xbf\xbf\xf0\x9f\x8e\xb2";
}

TEST_F(SqliteStorageTest, ValuesRoundTripExactlyThroughTheFile) {
    // 1,048,576 characters between the space (32) and the tilde (32 + 94 = 126), the same in each
    // run because the seed is fixed.
    const std::string megabyte = [] {
        std::string text(1 << 20, ' ');
        std::mt19937 generator(3);
        for (char& letter : text) {
            letter = static_cast<char>(' ' + generator() % 95);
        }
        return text;
    }();
    // Values that a careless encoding would change. 9007199254740993 is 2^53 + 1, which a double
    // can't hold: the literal is already rounded to 9007199254740992, and that is the number that
    // has to come back.
    const std::vector<std::pair<std::string, DynValue>> VALUES = {
        {"quotes", "il a dit \"oui\", puis 'non' et `peut-être` \\ fin"},
        {"binary", binaryLookingText()},
        {"sql", "'); DROP TABLE entries; -- \" OR 1=1; SELECT * FROM sqlite_master"},
        {"megabyte", megabyte},
        {"numbers", DynValue::list({0.1, 1e300, -0.0, 9007199254740993.0, -5, 1e-7})},
        {"nested", DynValue::bag({{"b", DynValue::list({true, false, DynValue::null()})},
                                  {"a", DynValue::bag({{"x", "y"}})}})},
        {"empty", ""},
        {"false", false},
    };
    {
        SqliteStorage& storage = open();
        for (const auto& [key, value] : VALUES) {
            // Area names that look like SQL travel as parameters too.
            ASSERT_TRUE(storage.write("area'; --", key, value));
        }
        ASSERT_TRUE(storage.flush("area'; --"));
    }
    // This destroys the storage of the block above, so the values read below can only come from
    // the file.
    SqliteStorage& storage = open();
    EXPECT_FALSE(storage.inMemory());
    for (const auto& [key, value] : VALUES) {
        const DynValue back = storage.read("area'; --", key);
        EXPECT_EQ(back.kind(), value.kind()) << key;
        // The encoded form compares nested lists and bags as a whole.
        EXPECT_EQ(platform::encodeStoredValue(back), platform::encodeStoredValue(value)) << key;
        // Texts are also compared directly, so that a loss in the encoding, which would look alike
        // on both sides above, still shows.
        if (value.isText()) {
            EXPECT_TRUE(back.isText() && back.textValue() == value.textValue()) << key;
        }
    }
    // -0.0 equals 0.0 in a comparison, so the sign of the third number needs a check of its own.
    EXPECT_TRUE(std::signbit(storage.read("area'; --", "numbers").asList()[2].number()));
    // The key exists, but in another area: areas don't see each other's keys.
    EXPECT_TRUE(storage.read("other", "quotes").isUndefined());
    EXPECT_TRUE(harness_.logLines.empty()) << harness_.logLines.front();
}

TEST_F(SqliteStorageTest, OnlyFlushedAreasAndRemovalsReachTheFile) {
    {
        SqliteStorage& storage = open();
        storage.write("kept", "k", "flushed");
        storage.write("gone", "g", "flushed");
        ASSERT_TRUE(storage.flush("kept"));
        ASSERT_TRUE(storage.flush("gone"));
        // Writing an undefined value removes the entry, and the removal needs a flush like any
        // other change.
        storage.write("gone", "g", DynValue());
        storage.write("kept", "k", "not flushed");
        // Flushing one area must not carry along the pending value of another: "kept" shows "not
        // flushed" in this storage, but "flushed" once the file is opened again.
        ASSERT_TRUE(storage.flush("gone"));
        EXPECT_EQ(storage.read("kept", "k").text(), "not flushed");
    }
    SqliteStorage& storage = open();
    EXPECT_EQ(storage.read("kept", "k").text(), "flushed");
    EXPECT_TRUE(storage.read("gone", "g").isUndefined());
}

TEST_F(SqliteStorageTest, UnsoundFilesAreMovedAsideAndReported) {
    // A database of a few pages, then cut short.
    {
        SqliteStorage& storage = open();
        // Long enough to fill many pages, so that half of the file is a database broken off in the
        // middle and not just a short one.
        storage.write("a", "a", std::string(200000, 'x'));
        ASSERT_TRUE(storage.flush("a"));
    }
    storage_.reset(); // closed: the journal is played into the file
    const std::string whole = fileContents(file_);
    ASSERT_GT(whole.size(), 100000u);
    fs::remove(file_);

    std::string randomBytes(8192, '\0');
    std::mt19937 generator(11);
    for (char& byte : randomBytes) {
        byte = static_cast<char>(generator());
    }
    struct Case {
        const char* name;
        // Run inside the loop, after the file of the previous case has been cleared away.
        std::function<void()> make;
        std::string movedContents;
    };
    const std::vector<Case> CASES = {
        {"random bytes", [&] { writeFile(file_, randomBytes); }, randomBytes},
        {"truncated database", [&] { writeFile(file_, whole.substr(0, whole.size() / 2)); },
         whole.substr(0, whole.size() / 2)},
        {"empty file", [&] { writeFile(file_, ""); }, ""},
    };
    for (const Case& entry : CASES) {
        SCOPED_TRACE(entry.name);
        // Closed before its file is deleted; the files moved aside in the previous round go too,
        // so that the count of one holds for each case.
        storage_.reset();
        for (const fs::path& old : movedAside()) {
            fs::remove_all(old);
        }
        fs::remove_all(file_);
        entry.make();

        SqliteStorage& storage = open();
        const std::vector<fs::path> moved = movedAside();
        ASSERT_EQ(moved.size(), 1u);
        // The unsound file is kept byte for byte under its new name.
        EXPECT_EQ(fileContents(moved[0]), entry.movedContents);
        ASSERT_EQ(harness_.logLines.size(), 1u);
        // The space matters: the new name begins with the same path followed by ".corrupt-", so
        // without it the moved file's name alone would satisfy this check.
        EXPECT_NE(harness_.logLines[0].find(file_ + " "), std::string::npos)
            << harness_.logLines[0];
        EXPECT_NE(harness_.logLines[0].find(moved[0].string()), std::string::npos)
            << harness_.logLines[0];

        // Empty storage on a new file, which works.
        EXPECT_FALSE(storage.inMemory());
        EXPECT_TRUE(storage.read("a", "a").isUndefined());
        storage.write("a", "a", "new");
        EXPECT_TRUE(storage.flush("a"));
        // open() replaces the storage, so `storage` must not be used after this line. The empty
        // log then shows that the new file opens without a report.
        EXPECT_EQ(open().read("a", "a").text(), "new");
        EXPECT_TRUE(harness_.logLines.empty());
    }
}

TEST_F(SqliteStorageTest, AFolderAtThePathStaysWhereItIsAndTheValuesInMemory) {
    fs::create_directory(file_);
    writeFile(fs::path(file_) / "inside", "kept");

    SqliteStorage& storage = open();
    EXPECT_TRUE(storage.inMemory());
    EXPECT_TRUE(movedAside().empty());
    EXPECT_TRUE(fs::is_directory(file_));
    // The folder's contents are untouched too.
    EXPECT_EQ(fileContents(fs::path(file_) / "inside"), "kept");
    ASSERT_EQ(harness_.logLines.size(), 1u);
    EXPECT_NE(harness_.logLines[0].find("it is a directory"), std::string::npos)
        << harness_.logLines[0];
    EXPECT_NE(harness_.logLines[0].find("memory"), std::string::npos) << harness_.logLines[0];
    storage.write("word1", "word1", "chat");
    // In memory a flush returns false because nothing reaches a file, yet the value stays
    // readable.
    EXPECT_FALSE(storage.flush("word1"));
    EXPECT_EQ(storage.read("word1", "word1").text(), "chat");
}

TEST_F(SqliteStorageTest, AnUnwritableLocationKeepsValuesInMemoryWithOneReport) {
    writeFile(folder_ / "file", "not a folder");
    // The first path runs through a plain file, so no folder can be made there.
    std::vector<std::string> files = {(folder_ / "file" / "storage.sqlite").string(), ""};
    // A folder without write permission, where it holds (not for a superuser).
    const fs::path locked = folder_ / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // Tries the permission instead of trusting it: a superuser can create the file all the same,
    // and then this case is left out.
    if (!std::ofstream(locked / "probe")) {
        files.push_back((locked / "storage.sqlite").string());
    }
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        SqliteStorage& storage = open(file);
        EXPECT_TRUE(storage.inMemory());
        ASSERT_TRUE(storage.write("word1", "word1", "chat"));
        EXPECT_FALSE(storage.flush("word1"));
        storage.write("word1", "word1", "lune");
        EXPECT_FALSE(storage.flush("word1"));
        EXPECT_EQ(storage.read("word1", "word1").text(), "lune");
        // Two failed flushes have added nothing: the opening's report stays the only one.
        ASSERT_EQ(harness_.logLines.size(), 1u);
        EXPECT_NE(harness_.logLines[0].find("memory"), std::string::npos) << harness_.logLines[0];
    }
}

} // namespace
