#include "platform/sqlite/StorageFolder.h"
#include "support/FileContents.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using platform::SqliteStorage;
using platform::Storage;

using SqliteSchemaTest = StorageFolder;

// The file the program made before its tables had a version: share variables alone, the history
// and the holds among them.
constexpr const char* FORMER_FILE =
    "CREATE TABLE entries (area TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
    "PRIMARY KEY (area, key)) WITHOUT ROWID;"
    "INSERT INTO entries VALUES ('word1', 'word1', '\"chat\"');"
    "INSERT INTO entries VALUES ('hasMedia', 'hasMedia', 'false');"
    "INSERT INTO entries VALUES ('history', 'history', "
    "'[[\"loup\",\"joie\",\"film\"],[\"ours\",\"peur\",\"roman\"],7,[\"chat\",\"amour\",\"film\"]]'"
    ");"
    "INSERT INTO entries VALUES ('hold1', 'hold1', 'true');"
    "INSERT INTO entries VALUES ('hold3', 'hold3', 'false');"
    "INSERT INTO entries VALUES ('LuHTML_listShareVar', 'LuHTML_listShareVar', "
    "'[\"word1\",\"hasMedia\",\"history\",\"hold1\",\"hold3\"]');";

std::vector<std::string> rowTexts(Storage& storage, const std::string& area) {
    std::vector<std::string> texts;
    for (const Storage::Entry& row : storage.entries(area)) {
        texts.push_back(row.key + " " + row.value.text());
    }
    return texts;
}

// The history's combinations become rows in their order, each as it stood (the damaged one too,
// for the screen to tell about), the holds rows of their table; the other values stay where they
// were; and a second opening finds nothing more to do.
TEST_F(SqliteSchemaTest, AFileOfTheFormerKindIsBroughtUpToDateWithAllItsValues) {
    ASSERT_EQ(OtherConnection(file_).run(FORMER_FILE), "");
    const std::vector<std::string> ROWS = {
        "0000000000000001-0 loup,joie,film", "0000000000000002-0 ours,peur,roman",
        "0000000000000003-0 7", "0000000000000004-0 chat,amour,film"};
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        SqliteStorage& storage = open();
        EXPECT_FALSE(storage.inMemory());
        EXPECT_EQ(rowTexts(storage, "history"), ROWS);
        EXPECT_TRUE(storage.read("holds", "hold1").truthy());
        EXPECT_TRUE(storage.read("holds", "hold3").isBoolean());
        EXPECT_TRUE(storage.read("holds", "hold2").isUndefined());
        EXPECT_EQ(storage.read("word1", "word1").text(), "chat");
        EXPECT_EQ(storage.read("hasMedia", "hasMedia").text(), "false");
        EXPECT_TRUE(storage.entries("favourites").empty());
        EXPECT_TRUE(logLines().empty()) << logLines().front();
        close();
    }
    OtherConnection look(file_);
    EXPECT_EQ(look.text("PRAGMA user_version"), "2");
    EXPECT_EQ(look.text("SELECT count(*) FROM entries WHERE area IN ('history', 'hold1', "
                        "'hold3')"),
              "0");
    EXPECT_EQ(look.text("SELECT count(*) FROM history"), "4");
    EXPECT_EQ(look.text("SELECT value FROM holds WHERE key = 'hold1'"), "true");
}

// A former history that is no list at all is kept as one row, for the screen to tell about,
// rather than lost with the move.
TEST_F(SqliteSchemaTest, AFormerHistoryThatIsNoListBecomesOneRow) {
    ASSERT_EQ(OtherConnection(file_).run(
                  "CREATE TABLE entries (area TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT "
                  "NULL, PRIMARY KEY (area, key)) WITHOUT ROWID;"
                  "INSERT INTO entries VALUES ('history', 'history', '\"torn\"');"),
              "");
    SqliteStorage& storage = open();
    EXPECT_EQ(rowTexts(storage, "history"), std::vector<std::string>{"0000000000000001-0 torn"});
}

// A new file gets every table and the version at once; the rows of each area go to its own
// table, the share variables stay in theirs.
TEST_F(SqliteSchemaTest, RowsAreKeptInTheTablesOfTheirAreas) {
    {
        SqliteStorage& storage = open();
        ASSERT_TRUE(storage.writeTogether({{"word1", "word1", "chat"},
                                           {"history", "0000000000000001-a", "one"},
                                           {"favourites", "0000000000000001-a", "two"},
                                           {"holds", "hold2", true}}));
        ASSERT_TRUE(storage.waitUntilWritten(std::chrono::minutes(1)));
        close();
    }
    OtherConnection look(file_);
    EXPECT_EQ(look.text("PRAGMA user_version"), "2");
    EXPECT_EQ(look.text("SELECT group_concat(area) FROM entries"), "word1");
    EXPECT_EQ(look.text("SELECT value FROM history"), "\"one\"");
    EXPECT_EQ(look.text("SELECT value FROM favourites"), "\"two\"");
    EXPECT_EQ(look.text("SELECT key || ' ' || value FROM holds"), "hold2 true");
}

// Two instances on one file each add rows and take out their own: the other's stay.
TEST_F(SqliteSchemaTest, RowsOfTwoInstancesAreAllKept) {
    SqliteStorage& first = open();
    BackendHarness otherHarness;
    {
        SqliteStorage second(otherHarness.context(), file_);
        for (int row = 1; row <= 3; ++row) {
            first.write("history", "000" + std::to_string(row) + "-first", row);
            second.write("history", "000" + std::to_string(row) + "-second", row);
            ASSERT_TRUE(first.flush("history"));
            ASSERT_TRUE(second.flush("history"));
        }
        first.write("history", "0001-first", DynValue());
        ASSERT_TRUE(first.flush("history"));
        ASSERT_TRUE(second.waitUntilWritten(std::chrono::minutes(1)));
    }
    SqliteStorage& reopened = open();
    EXPECT_EQ(rowTexts(reopened, "history"),
              (std::vector<std::string>{"0001-second 1", "0002-first 2", "0002-second 2",
                                        "0003-first 3", "0003-second 3"}));
}

// A file whose tables are of a later version belongs to a newer program: what this one knows of
// it is read, it is never written, and one line says so.
TEST_F(SqliteSchemaTest, ANewerProgramsFileIsReadAndLeftAsItIs) {
    {
        SqliteStorage& storage = open();
        ASSERT_TRUE(storage.writeTogether(
            {{"word1", "word1", "chat"}, {"history", "0000000000000001-a", "one"}}));
        close();
    }
    ASSERT_EQ(OtherConnection(file_).run("PRAGMA user_version = 3; CREATE TABLE later (x);"), "");
    const std::string before = fileContents(file_);

    SqliteStorage& storage = open();
    EXPECT_TRUE(storage.inMemory());
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find(file_ + ": it was written by a newer version of the program"),
              std::string::npos)
        << logLines()[0];
    EXPECT_EQ(storage.read("word1", "word1").text(), "chat");
    EXPECT_EQ(rowTexts(storage, "history"), (std::vector<std::string>{"0000000000000001-a one"}));
    storage.write("word1", "word1", "loup");
    EXPECT_FALSE(storage.flush("word1"));
    EXPECT_EQ(storage.read("word1", "word1").text(), "loup");
    close();
    EXPECT_EQ(fileContents(file_), before);
    EXPECT_FALSE(fs::exists(file_ + "-wal") && fs::file_size(file_ + "-wal") > 0);
    EXPECT_TRUE(movedAside().empty());
    EXPECT_EQ(logLines().size(), 1u);
}

} // namespace
