/*
 * Gives each storage test a folder of its own, opens and closes the storage under test in it, and
 * looks at the database file through a second SQLite connection. Opening, closing and reading the
 * log all go through settle(), which waits for the workers and then runs their deliveries on the
 * calling thread, so a test sees finished work. One storage exists at a time: open() closes the
 * one before it, and a reference from an earlier open() is dead after that.
 */
#include "platform/sqlite/StorageFolder.h"

#include <fstream>
#include <sqlite3.h>
#include <unistd.h>

namespace fs = std::filesystem;

void StorageFolder::SetUp() {
    folder_ = fs::path(testing::TempDir()) /
              ("zibbo_storage_" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(getpid()));
    // A process id can come round again, so a folder of the same name may be left from an earlier
    // run.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    file_ = (folder_ / "storage.sqlite").string();
}

void StorageFolder::TearDown() {
    close();
    // A test may have taken rights from the folder, and without the owner's rights its entries
    // could not be removed.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
}

platform::SqliteStorage& StorageFolder::open(const std::string& file,
                                             platform::SqliteStorage::Timing timing) {
    close();
    // Cleared once the old storage has closed and settled, so that lines from its closing don't
    // count for the new one.
    harness_.logLines.clear();
    storage_ = std::make_unique<platform::SqliteStorage>(harness_.context(), file, timing);
    settle();
    return *storage_;
}

void StorageFolder::close() {
    storage_.reset();
    settle();
}

void StorageFolder::leaveValue(const std::string& area, const std::string& key,
                               const DynValue& value) {
    open().write(area, key, value);
    storage_->flush(area);
    close();
}

void StorageFolder::settle() {
    harness_.workers.waitIdle();
    for (auto& task : harness_.deliveries.takeAll()) {
        task();
    }
}

const std::vector<std::string>& StorageFolder::logLines() {
    settle();
    return harness_.logLines;
}

std::vector<fs::path> StorageFolder::movedAside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        const std::string name = entry.path().filename().string();
        // With "storage.sqlite.corrupt-1" and "storage.sqlite.corrupt-1-wal" in the folder, the
        // first alone is returned.
        if (name.starts_with("storage.sqlite.corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

void StorageFolder::writeFile(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the caller goes on.
    std::ofstream(file, std::ios::binary) << bytes;
}

void playJournalIntoFile(const std::string& file) {
    EXPECT_EQ(OtherConnection(file).run("PRAGMA wal_checkpoint(TRUNCATE)"), "");
}

OtherConnection::OtherConnection(const std::string& file) {
    sqlite3_open(file.c_str(), &database_);
}

OtherConnection::~OtherConnection() {
    sqlite3_close(database_);
}

std::string OtherConnection::run(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) {
        return {};
    }
    // Copied before sqlite3_free releases SQLite's own buffer; the message can be null even on
    // failure.
    std::string problem = message ? message : "failed";
    sqlite3_free(message);
    return problem;
}

std::string OtherConnection::text(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string first;
    // An SQL NULL gives a null pointer here, and so ends as empty text, like a failed statement or
    // a result without rows.
    if (sqlite3_prepare_v2(database_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
        first = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // The column's text belongs to the statement, so it is copied into `first` before this;
    // finalizing a null statement does nothing.
    sqlite3_finalize(statement);
    return first;
}

void OtherConnection::keepJournalOnClose() {
    sqlite3_db_config(database_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}
