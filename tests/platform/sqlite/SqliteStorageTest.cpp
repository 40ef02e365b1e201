/*
 * Writes values through SqliteStorage, opens the file again and compares what comes back, and
 * gives the storage files it must move aside, leave alone or replace by memory. The fixture
 * supplies the path, the open storage and the lines it logged. A value has to be written and its
 * area flushed before a later opening finds it, so the tests read back through a fresh open() or
 * look through a second connection. Where the file cannot be used, the same calls show the other
 * side: write and read still work, flush returns false, and one line is logged.
 */
#include "platform/StoredValue.h"
#include "platform/sqlite/StorageFolder.h"
#include "support/FileContents.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace {

namespace fs = std::filesystem;
using platform::SqliteStorage;

using SqliteStorageTest = StorageFolder;

// Codes 1 to 127 give one byte each and the five characters after them 2, 3, 3, 3 and 4, so the
// text has 142 bytes. Code 0 is left out; control characters, the quote and the backslash are all
// in.
std::string binaryLookingText() {
    std::string text;
    for (int code = 1; code < 128; ++code) {
        text += static_cast<char>(code);
    }
    // U+0080, U+2028, U+FFFD, U+FFFF and an emoji, as UTF-8.
    return text + "\xc2\x80\xe2\x80\xa8\xef\xbf\xbd\xef\xbf\xbf\xf0\x9f\x8e\xb2";
}

TEST_F(SqliteStorageTest, ValuesRoundTripExactlyThroughTheFile) {
    // 1 << 20 is 1,048,576 characters. The remainder of 95 added to a space gives codes 32 to 126,
    // so quotes and backslashes turn up throughout, and the fixed seed makes the same text on
    // every run.
    const std::string megabyte = [] {
        std::string text(1 << 20, ' ');
        std::mt19937 generator(3);
        for (char& letter : text) {
            letter = static_cast<char>(' ' + generator() % 95);
        }
        return text;
    }();
    // The number 9007199254740993 is 2^53 + 1, which a double cannot hold: the literal is already
    // 9007199254740992 before it is stored, and that is what must come back.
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
        // One flush covers the eight keys, since flushing goes by area and they share one.
        ASSERT_TRUE(storage.flush("area'; --"));
    }
    SqliteStorage& storage = open();
    EXPECT_FALSE(storage.inMemory());
    for (const auto& [key, value] : VALUES) {
        const DynValue back = storage.read("area'; --", key);
        EXPECT_EQ(back.kind(), value.kind()) << key;
        // Comparing the encoded forms checks lists and bags through all their levels at once.
        // Texts are also compared directly below, as an encoding that gave two different texts the
        // same form would hide a loss here.
        EXPECT_EQ(platform::encodeStoredValue(back), platform::encodeStoredValue(value)) << key;
        if (value.isText()) {
            EXPECT_TRUE(back.isText() && back.textValue() == value.textValue()) << key;
        }
    }
    // Negative zero equals zero when compared, so only its sign bit shows that it survived.
    EXPECT_TRUE(std::signbit(storage.read("area'; --", "numbers").asList()[2].number()));
    // The key exists in the area written above, so finding nothing here shows that the area is
    // part of the lookup.
    EXPECT_TRUE(storage.read("other", "quotes").isUndefined());
    EXPECT_TRUE(logLines().empty()) << logLines().front();
}

// Each area takes one step after its first flush: "gone" is removed and flushed again, "kept" is
// overwritten and not flushed. The second opening must therefore see the removal but the older
// text of "kept".
TEST_F(SqliteStorageTest, OnlyFlushedAreasAndRemovalsReachTheFile) {
    {
        SqliteStorage& storage = open();
        storage.write("kept", "k", "flushed");
        storage.write("gone", "g", "flushed");
        ASSERT_TRUE(storage.flush("kept"));
        ASSERT_TRUE(storage.flush("gone"));
        // Writing an undefined value removes the entry; like other writes, it reaches the file
        // with the flush of its area.
        storage.write("gone", "g", DynValue());
        storage.write("kept", "k", "not flushed");
        // At this point "kept" has a change waiting too, and flushing "gone" must not carry it
        // along.
        ASSERT_TRUE(storage.flush("gone"));
        // The running storage answers with its latest write, flushed or not.
        EXPECT_EQ(storage.read("kept", "k").text(), "not flushed");
    }
    SqliteStorage& storage = open();
    EXPECT_EQ(storage.read("kept", "k").text(), "flushed");
    EXPECT_TRUE(storage.read("gone", "g").isUndefined());
}

// A database of a few pages, closed, its journal played into the file.
std::string databaseOfSomePages(const std::string& file) {
    {
        // The harness is declared before the storage, so it is destroyed after it and the context
        // outlives its user. Being separate from the fixture's, it also keeps this storage's log
        // lines out of the test's.
        BackendHarness harness;
        SqliteStorage storage(harness.context(), file);
        storage.write("a", "a", std::string(200000, 'x'));
        storage.flush("a");
        EXPECT_TRUE(storage.waitUntilWritten(std::chrono::seconds(30)));
    }
    // This comes after the block because the storage must be closed first. Rows still in the
    // journal would be missing from the bytes returned below.
    playJournalIntoFile(file);
    return fileContents(file);
}

TEST_F(SqliteStorageTest, OnlyFilesSqliteCannotReadAreMovedAsideAndReported) {
    // The bytes are kept in memory and the file removed, so that each case starts from contents of
    // its own. The size check makes sure that cutting the file in half takes away whole pages.
    const std::string whole = databaseOfSomePages(file_);
    ASSERT_GT(whole.size(), 100000u);
    fs::remove(file_);

    std::string randomBytes(8192, '\0');
    std::mt19937 generator(11);
    for (char& byte : randomBytes) {
        byte = static_cast<char>(generator());
    }
    struct Case {
        const char* name;
        std::string contents;
        bool movedAside;
    };
    const std::vector<Case> CASES = {
        {"random bytes", randomBytes, true},
        {"truncated database", whole.substr(0, whole.size() / 2), true},
        // What SQLite makes of a new file, as a second instance finds it being made.
        {"empty file", "", false},
    };
    for (const Case& entry : CASES) {
        SCOPED_TRACE(entry.name);
        // The storage is closed before its files are deleted, and the folder is emptied so that
        // movedAside() finds only what this case leaves.
        close();
        for (const fs::path& old : fs::directory_iterator(folder_)) {
            fs::remove_all(old);
        }
        writeFile(file_, entry.contents);

        SqliteStorage& storage = open();
        const std::vector<fs::path> moved = movedAside();
        if (entry.movedAside) {
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_EQ(fileContents(moved[0]), entry.contents);
            ASSERT_EQ(logLines().size(), 1u);
            // The space after the path keeps a longer name that merely begins with it from
            // matching.
            EXPECT_NE(logLines()[0].find(file_ + " "), std::string::npos) << logLines()[0];
            EXPECT_NE(logLines()[0].find(moved[0].string()), std::string::npos) << logLines()[0];
        } else {
            EXPECT_TRUE(moved.empty());
            EXPECT_TRUE(logLines().empty()) << logLines()[0];
        }

        // Empty storage on a new file, which works.
        EXPECT_FALSE(storage.inMemory());
        EXPECT_TRUE(storage.read("a", "a").isUndefined());
        storage.write("a", "a", "new");
        EXPECT_TRUE(storage.flush("a"));
        // Opening once more shows that the value came from the new file and not from memory, and
        // that the new file is accepted without a report.
        EXPECT_EQ(open().read("a", "a").text(), "new");
        EXPECT_TRUE(logLines().empty());
    }
}

// The journal of a file moved aside goes with it: the copy keeps what only the journal held,
// and the new database does not take it in.
TEST_F(SqliteStorageTest, AFileMovedAsideKeepsItsJournal) {
    leaveValue("a", "a", "in the file");
    // With the first row played into the file, the journal made next holds only the row 'b', which
    // can then be told apart from what the file has.
    playJournalIntoFile(file_);
    {
        OtherConnection other(file_);
        ASSERT_EQ(other.run("INSERT INTO entries VALUES ('b', 'b', '\"in the journal\"')"), "");
        // SQLite normally plays the journal into the file and deletes it when the last connection
        // closes; here it has to stay behind.
        other.keepJournalOnClose();
    }
    ASSERT_TRUE(fs::exists(file_ + "-wal"));
    const std::string journal = fileContents(file_ + "-wal");
    // The file's count of free pages, which the journal does not hold, is spoiled: the check of
    // the whole file fails, while each row still reads.
    std::fstream(file_, std::ios::in | std::ios::out | std::ios::binary)
        .seekp(36)
        .write("\0\0\0\5", 4);

    // The stream that spoiled the count was a temporary, closed at the end of its statement, so
    // the changed bytes are in the file before this opening.
    SqliteStorage& storage = open();
    const std::vector<fs::path> moved = movedAside();
    ASSERT_EQ(moved.size(), 1u);
    // SQLite looks for the journal under the database's name with "-wal" added, so the copy can
    // use it only if it was renamed to match.
    EXPECT_EQ(fileContents(moved[0].string() + "-wal"), journal);
    EXPECT_TRUE(storage.read("b", "b").isUndefined());
    storage.write("c", "c", "new");
    storage.flush("c");
    close();
    EXPECT_EQ(OtherConnection(moved[0].string()).text("SELECT value FROM entries WHERE area = 'b'"),
              "\"in the journal\"");
    EXPECT_EQ(open().read("c", "c").text(), "new");
}

// A database of another program is never written to: the values live in memory, with one
// plain report, and the file stays byte for byte as it was.
TEST_F(SqliteStorageTest, ADatabaseOfAnotherProgramIsLeftAsItIs) {
    const std::vector<std::pair<const char*, std::string>> CASES = {
        {"other tables", "CREATE TABLE notes (title TEXT); INSERT INTO notes VALUES ('a');"},
        {"the same table with other columns", "CREATE TABLE entries (id INTEGER, body BLOB);"},
        {"this program's table and another",
         "CREATE TABLE entries (area TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
         "PRIMARY KEY (area, key)) WITHOUT ROWID; CREATE TABLE notes (title TEXT);"},
        {"this program's tables at their version, one with other columns",
         "CREATE TABLE entries (area TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
         "PRIMARY KEY (area, key)) WITHOUT ROWID; CREATE TABLE history (id INTEGER); "
         "CREATE TABLE favourites (key TEXT NOT NULL PRIMARY KEY, value TEXT NOT NULL) "
         "WITHOUT ROWID; CREATE TABLE holds (key TEXT NOT NULL PRIMARY KEY, value TEXT NOT "
         "NULL) WITHOUT ROWID; PRAGMA user_version = 2;"},
    };
    for (const auto& [name, sql] : CASES) {
        SCOPED_TRACE(name);
        close();
        fs::remove(file_);
        ASSERT_EQ(OtherConnection(file_).run(sql), "");
        // The connection that made the tables was a temporary and is closed by now, so these bytes
        // are the finished file.
        const std::string before = fileContents(file_);

        SqliteStorage& storage = open();
        EXPECT_TRUE(storage.inMemory());
        ASSERT_EQ(logLines().size(), 1u);
        EXPECT_NE(logLines()[0].find(file_ + ": it is a database of another program"),
                  std::string::npos)
            << logLines()[0];
        EXPECT_NE(logLines()[0].find("memory"), std::string::npos) << logLines()[0];
        storage.write("word1", "word1", "chat");
        EXPECT_FALSE(storage.flush("word1"));
        EXPECT_EQ(storage.read("word1", "word1").text(), "chat");
        // The comparison waits for the close, so that a write made on the way out would show as
        // well.
        close();
        EXPECT_EQ(fileContents(file_), before);
        EXPECT_TRUE(movedAside().empty());
        EXPECT_FALSE(fs::exists(file_ + "-wal"));
    }
}

TEST_F(SqliteStorageTest, AFolderAtThePathStaysWhereItIsAndTheValuesInMemory) {
    fs::create_directory(file_);
    // A file inside the folder shows that its contents were left alone, not just that some folder
    // is still there.
    writeFile(fs::path(file_) / "inside", "kept");

    SqliteStorage& storage = open();
    EXPECT_TRUE(storage.inMemory());
    EXPECT_TRUE(movedAside().empty());
    EXPECT_TRUE(fs::is_directory(file_));
    EXPECT_EQ(fileContents(fs::path(file_) / "inside"), "kept");
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("it is a directory"), std::string::npos) << logLines()[0];
    EXPECT_NE(logLines()[0].find("memory"), std::string::npos) << logLines()[0];
    storage.write("word1", "word1", "chat");
    EXPECT_FALSE(storage.flush("word1"));
    EXPECT_EQ(storage.read("word1", "word1").text(), "chat");
}

TEST_F(SqliteStorageTest, AnUnwritableLocationKeepsValuesInMemoryWithOneReport) {
    writeFile(folder_ / "file", "not a folder");
    // The first path runs through a regular file, so no folder can be made on the way to it.
    std::vector<std::string> files = {(folder_ / "file" / "storage.sqlite").string(), ""};
    // A folder without write permission, where it holds (not for a superuser).
    const fs::path locked = folder_ / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    if (!std::ofstream(locked / "probe")) {
        files.push_back((locked / "storage.sqlite").string());
    }
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        SqliteStorage& storage = open(file);
        EXPECT_TRUE(storage.inMemory());
        ASSERT_TRUE(storage.write("word1", "word1", "chat"));
        EXPECT_FALSE(storage.flush("word1"));
        // A second failing round checks that the report is not repeated: the log must still hold
        // one line below.
        storage.write("word1", "word1", "lune");
        EXPECT_FALSE(storage.flush("word1"));
        EXPECT_EQ(storage.read("word1", "word1").text(), "lune");
        // Values kept in memory never count as written, so this returns false.
        EXPECT_FALSE(storage.waitUntilWritten(std::chrono::seconds(0)));
        ASSERT_EQ(logLines().size(), 1u);
        EXPECT_NE(logLines()[0].find("memory"), std::string::npos) << logLines()[0];
    }
}

// The deepest value is as deep as writing allows; the file's other values are read as usual.
TEST_F(SqliteStorageTest, AValueNestedTooDeepIsNotSetAndTheFileIsKept) {
    // This makes 40,000 characters, lists 20,000 levels deep against the 256 named in the report.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    databaseOfSomePages(file_);
    // The row goes in through a plain connection, which puts the text in as it is, without the
    // storage's limit on depth. The call before it is there to make the file and its tables.
    ASSERT_EQ(OtherConnection(file_).run("INSERT INTO entries VALUES ('media', 'media', '" + deep +
                                         "'), ('word1', 'word1', '\"chat\"')"),
              "");

    SqliteStorage& storage = open();
    EXPECT_TRUE(storage.read("media", "media").isUndefined());
    EXPECT_EQ(storage.read("word1", "word1").text(), "chat");
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("nested more than 256 levels"), std::string::npos)
        << logLines()[0];
    close();
    EXPECT_TRUE(movedAside().empty());
    // The value that could not be read is still in its row, character for character: reading it as
    // undefined did not remove it.
    EXPECT_EQ(OtherConnection(file_).text("SELECT value FROM entries WHERE area = 'media'"), deep);
}

} // namespace
