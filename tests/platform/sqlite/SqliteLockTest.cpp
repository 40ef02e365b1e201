#include "platform/sqlite/StorageFolder.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using platform::SqliteStorage;
using namespace std::chrono_literals;

using SqliteLockTest = StorageFolder;

// Tries that wait through any lock, and tries that give up at once and come back.
SqliteStorage::Timing patient() {
    SqliteStorage::Timing timing;
    timing.lockWait = std::chrono::hours(1);
    return timing;
}

SqliteStorage::Timing impatient() {
    SqliteStorage::Timing timing;
    timing.lockWait = 10ms;
    timing.firstRetry = 10ms;
    timing.longestRetry = 40ms;
    timing.reportLockAfter = 0ms;
    return timing;
}

// Another program holds the file's lock while the storage starts, is read and written: every
// call of the main thread returns while the lock is held (were one to wait for it, the test
// would never reach the release), and the value lands once the lock is let go.
TEST_F(SqliteLockTest, AHeldLockNeverHoldsUpTheMainThread) {
    struct Holder {
        const char* name;
        const char* take;
        bool readsThrough; // readers of a WAL database get past a writer
    };
    const std::vector<Holder> HOLDERS = {
        {"a write transaction", "BEGIN EXCLUSIVE", true},
        {"an exclusive locking mode",
         "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
         "INSERT OR REPLACE INTO entries VALUES ('x', 'x', '1'); COMMIT",
         false},
    };
    for (const Holder& holder : HOLDERS) {
        for (const bool waitsThrough : {true, false}) {
            SCOPED_TRACE(std::string(holder.name) + (waitsThrough ? ", patient" : ", impatient"));
            leaveValue("word1", "word1", "old");
            auto other = std::make_unique<OtherConnection>(file_);
            ASSERT_EQ(other->run(holder.take), "");

            harness_.logLines.clear();
            storage_ = std::make_unique<SqliteStorage>(harness_.context(), file_,
                                                       waitsThrough ? patient() : impatient());
            SqliteStorage& storage = *storage_;
            const DynValue first = storage.read("word1", "word1");
            if (holder.readsThrough) {
                EXPECT_EQ(first.text(), "old");
            } else {
                EXPECT_TRUE(first.isUndefined()) << first.text();
            }
            ASSERT_TRUE(storage.write("word1", "word1", "new"));
            ASSERT_TRUE(storage.flush("word1"));
            EXPECT_EQ(storage.read("word1", "word1").text(), "new");
            EXPECT_FALSE(storage.waitUntilWritten(0ms));
            if (!waitsThrough) {
                // Between its tries the worker is idle: a headless frame goes on.
                while (logLines().empty()) {
                    std::this_thread::sleep_for(5ms);
                }
                EXPECT_NE(logLines()[0].find(file_ + " is locked by another program"),
                          std::string::npos)
                    << logLines()[0];
            }

            other.reset();
            EXPECT_TRUE(storage.waitUntilWritten(1min));
            EXPECT_EQ(OtherConnection(file_).text("SELECT value FROM entries WHERE area = "
                                                  "'word1'"),
                      "\"new\"");
            close();
            if (!waitsThrough) {
                EXPECT_NE(logLines().back().find("is written again"), std::string::npos)
                    << logLines().back();
            }
        }
    }
}

// The exit waits for a held lock a bounded time, then says what it could not write.
TEST_F(SqliteLockTest, TheExitWaitsABoundedTimeAndSaysWhatItCouldNotWrite) {
    leaveValue("word1", "word1", "old");
    OtherConnection other(file_);
    ASSERT_EQ(other.run("BEGIN EXCLUSIVE"), "");

    SqliteStorage::Timing timing = impatient();
    timing.atExit = 20ms;
    open(file_, timing);
    storage_->write("word1", "word1", "new");
    storage_->write("word2", "word2", "lune");
    storage_->writeTogether({{"word1", "word1", "new"}, {"word2", "word2", "lune"}});
    close();
    const std::string lost =
        "zibbo: storage: the exit could not write 2 value(s) to " + file_ + "; they are lost";
    EXPECT_NE(std::find(logLines().begin(), logLines().end(), lost), logLines().end());
    ASSERT_EQ(other.run("COMMIT"), "");
    EXPECT_EQ(other.text("SELECT value FROM entries WHERE area = 'word1'"), "\"old\"");
}

} // namespace
