#include "platform/sqlite/StorageFolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using namespace std::chrono_literals;

// While it lives, every database that SQLite opens goes through this file system, which
// counts the syncs of the write-ahead journals and hands everything to the usual one.
class JournalSyncCounter {
public:
    JournalSyncCounter() : base_(sqlite3_vfs_find(nullptr)), vfs_(*base_) {
        vfs_.zName = "zibbo-journal-sync-counter";
        vfs_.xOpen = &open;
        current = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~JournalSyncCounter() {
        sqlite3_vfs_unregister(&vfs_);
        current = nullptr;
    }
    JournalSyncCounter(const JournalSyncCounter&) = delete;
    JournalSyncCounter& operator=(const JournalSyncCounter&) = delete;

    int syncs() const { return syncs_; }

private:
    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out) {
        const int result = current->base_->xOpen(current->base_, name, file, flags, out);
        if (result == SQLITE_OK && (flags & SQLITE_OPEN_WAL) && file->pMethods) {
            current->journalMethods_ = file->pMethods;
            current->countingMethods_ = *file->pMethods;
            current->countingMethods_.xSync = &sync;
            file->pMethods = &current->countingMethods_;
        }
        return result;
    }
    static int sync(sqlite3_file* file, int flags) {
        ++current->syncs_;
        return current->journalMethods_->xSync(file, flags);
    }

    static inline JournalSyncCounter* current = nullptr;
    sqlite3_vfs* base_;
    sqlite3_vfs vfs_;
    const sqlite3_io_methods* journalMethods_ = nullptr;
    sqlite3_io_methods countingMethods_{};
    int syncs_ = 0; // on the storage's worker, read once it is idle
};

using SqliteSyncTest = StorageFolder;

// A write reported written is on the disk: each one syncs the journal it went to, and a write
// of several areas together is one transaction, with the syncs of one.
TEST_F(SqliteSyncTest, EachWriteIsSyncedAndAWriteTogetherIsOne) {
    JournalSyncCounter counter;
    platform::SqliteStorage& storage = open();
    constexpr int WRITES = 5;
    int before = counter.syncs();
    for (int value = 1; value <= WRITES; ++value) {
        storage.write("word1", "word1", value);
        storage.flush("word1");
        ASSERT_TRUE(storage.waitUntilWritten(1min));
    }
    const int perWrite = (counter.syncs() - before) / WRITES;
    EXPECT_GE(perWrite, 1);

    before = counter.syncs();
    ASSERT_TRUE(storage.writeTogether(
        {{"word1", "word1", "chat"}, {"word2", "word2", "lune"}, {"media", "media", "un film"}}));
    ASSERT_TRUE(storage.waitUntilWritten(1min));
    EXPECT_EQ(counter.syncs() - before, perWrite);
    close();
}

} // namespace
