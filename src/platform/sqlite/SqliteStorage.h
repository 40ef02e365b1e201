#pragma once

#include "platform/BackendContext.h"
#include "platform/CachedStorage.h"

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Local storage in one SQLite database file: one table keyed by (area, key), values as JSON
// text, each flush one transaction, journalled ahead (WAL) and synced in full, so a flush that
// returned survives a kill or a power cut. A second process on the same file waits for its
// lock. A regular file that is no sound database is moved aside; where the file cannot be
// written, or the path names a folder or a device, the values live in memory for this run. Each
// is reported once.
class SqliteStorage : public CachedStorage {
public:
    // Opens (or creates) `file`; an empty name means there is no place for it.
    SqliteStorage(const BackendContext& context, std::string file);
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    const std::string& file() const { return file_; }
    // True when the values live in memory only.
    bool inMemory() const { return database_ == nullptr; }

    // How long a flush waits for another process's lock before it fails.
    static constexpr int BUSY_TIMEOUT_MS = 5000;

protected:
    Entries loadArea(const std::string& area) override;
    bool saveChanges(const std::string& area, const Changes& changes) override;
    void report(std::string_view line) override;

private:
    struct Statements;
    enum class Opening { Opened, Unsound, Unwritable };

    void open();
    Opening tryOpen(std::string& problem);
    // Moves the unsound file (and its journal) aside; false when it cannot.
    bool moveAside(const std::string& problem);
    void close();
    // Reports, the first time only, that the values stay in memory.
    void reportInMemory(const std::string& problem);

    BackendContext context_;
    std::string file_;
    sqlite3* database_ = nullptr;
    std::unique_ptr<Statements> statements_;
    bool reportedInMemory_ = false;
};

} // namespace platform
