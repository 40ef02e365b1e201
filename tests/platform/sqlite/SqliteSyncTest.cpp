#include "platform/sqlite/StorageFolder.h"

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using namespace std::chrono_literals;

// While it lives, every database that SQLite opens goes through this file system, which counts
// the syncs of the journals (the one a database is made with, the write-ahead one after) and the
// commits written to the write-ahead journal, and hands everything to the usual one. A sync of
// the database file itself comes only after one of its write-ahead journal.
class DiskCounter {
public:
    DiskCounter() : base_(sqlite3_vfs_find(nullptr)), vfs_(*base_) {
        vfs_.zName = "zibbo-disk-counter";
        vfs_.xOpen = &open;
        current = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~DiskCounter() {
        sqlite3_vfs_unregister(&vfs_);
        current = nullptr;
    }
    DiskCounter(const DiskCounter&) = delete;
    DiskCounter& operator=(const DiskCounter&) = delete;

    // Read once the storage's worker is idle.
    int syncs() const { return syncs_; }
    int commits() const { return commits_; }

private:
    // A journal frame's header: its page number, then the size of the database after the
    // commit it ends, zero when it ends none.
    static constexpr int FRAME_HEADER = 24;

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out) {
        const int result = current->base_->xOpen(current->base_, name, file, flags, out);
        if (result != SQLITE_OK || !file->pMethods ||
            (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) == 0) {
            return result;
        }
        const bool journal = (flags & SQLITE_OPEN_WAL) != 0;
        Methods& methods = journal ? current->journal_ : current->rollback_;
        methods.base = file->pMethods;
        methods.counting = *file->pMethods;
        methods.counting.xSync = journal ? &sync<true> : &sync<false>;
        if (journal) {
            methods.counting.xWrite = &write;
        }
        file->pMethods = &methods.counting;
        return result;
    }
    template <bool JOURNAL> static int sync(sqlite3_file* file, int flags) {
        ++current->syncs_;
        return (JOURNAL ? current->journal_ : current->rollback_).base->xSync(file, flags);
    }
    static int write(sqlite3_file* file, const void* bytes, int size, sqlite3_int64 offset) {
        const auto* header = static_cast<const std::uint8_t*>(bytes);
        if (size == FRAME_HEADER && (header[4] | header[5] | header[6] | header[7]) != 0) {
            ++current->commits_;
        }
        return current->journal_.base->xWrite(file, bytes, size, offset);
    }

    struct Methods {
        const sqlite3_io_methods* base = nullptr;
        sqlite3_io_methods counting{};
    };
    static inline DiskCounter* current = nullptr;
    sqlite3_vfs* base_;
    sqlite3_vfs vfs_;
    Methods journal_;
    Methods rollback_;
    int syncs_ = 0;
    int commits_ = 0;
};

using SqliteSyncTest = StorageFolder;

// A write reported written is one commit in the journal, which a killed program keeps, and
// waits for no disk; nor do the making of a new file and the exit. A write of several areas
// together is one commit.
TEST_F(SqliteSyncTest, WritesAreCommittedToTheJournalWithoutWaitingForTheDisk) {
    DiskCounter counter;
    platform::SqliteStorage& storage = open();
    constexpr int WRITES = 5;
    int before = counter.commits();
    for (int value = 1; value <= WRITES; ++value) {
        storage.write("word1", "word1", value);
        storage.flush("word1");
        ASSERT_TRUE(storage.waitUntilWritten(1min));
    }
    EXPECT_EQ(counter.commits() - before, WRITES);

    before = counter.commits();
    ASSERT_TRUE(storage.writeTogether(
        {{"word1", "word1", "chat"}, {"word2", "word2", "lune"}, {"media", "media", "un film"}}));
    ASSERT_TRUE(storage.waitUntilWritten(1min));
    EXPECT_EQ(counter.commits() - before, 1);
    close();
    EXPECT_EQ(counter.syncs(), 0);
    EXPECT_EQ(open().read("word2", "word2").text(), "lune");
    close(); // before the counter goes
}

// Once the journal has grown past a thousand pages, a write plays it into the file, and that
// is synced, so that a power cut leaves a sound file.
TEST_F(SqliteSyncTest, TheJournalPlayedIntoTheFileIsSynced) {
    DiskCounter counter;
    platform::SqliteStorage& storage = open();
    storage.write("a", "a", std::string(5 << 20, 'x'));
    storage.flush("a");
    ASSERT_TRUE(storage.waitUntilWritten(1min));
    close();
    EXPECT_GE(counter.syncs(), 1); // the journal's, before it goes into the file
}

} // namespace
