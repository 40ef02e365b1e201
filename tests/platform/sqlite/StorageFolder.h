#pragma once

#include "platform/sqlite/SqliteStorage.h"
#include "support/BackendHarness.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

// A folder of its own for each storage test, with the storage file's path in it, and the
// storage made on it as the runtime makes it.
class StorageFolder : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new storage on `file` (the one before it closed first), once it tried the file.
    platform::SqliteStorage& open(const std::string& file,
                                  platform::SqliteStorage::Timing timing = {});
    platform::SqliteStorage& open() { return open(file_); }
    // Closes the storage, as the program's exit does.
    void close();
    // The storage file as a run that wrote `value` under `key` of `area` leaves it.
    void leaveValue(const std::string& area, const std::string& key, const DynValue& value);
    // What a headless frame does: waits for the storage's worker, then runs what it handed to
    // the main thread.
    void settle();
    // The lines the storage logged since it was opened, once settled.
    const std::vector<std::string>& logLines();

    // The files moved aside, their journals left out.
    std::vector<std::filesystem::path> movedAside() const;
    static void writeFile(const std::filesystem::path& file, const std::string& bytes);

    std::filesystem::path folder_;
    std::string file_;
    BackendHarness harness_;
    std::unique_ptr<platform::SqliteStorage> storage_;
};

// The storage closes with its journal beside the file: this plays it into the file.
void playJournalIntoFile(const std::string& file);

// A connection of another program to a database file, for a test to look into it or hold its
// lock.
class OtherConnection {
public:
    explicit OtherConnection(const std::string& file);
    ~OtherConnection();
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    // Runs `sql`; the database's message when it fails, else empty.
    std::string run(const std::string& sql);
    // The first column of the first row of `sql`, or empty.
    std::string text(const std::string& sql);
    // The journal is left as it is when the connection closes, not played into the file.
    void keepJournalOnClose();

private:
    sqlite3* database_ = nullptr;
};
