#pragma once

#include "platform/CachedStorage.h"
#include "platform/sqlite/SqliteSchema.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

struct sqlite3;

namespace platform {

// The storage file as one thread (the storage's worker) uses it: one table keyed by (area, key)
// and a table per area of rows (SqliteSchema.h), values as JSON text, each write one transaction,
// journalled ahead (WAL), so a write that returned survives a kill; the disk is synced only when
// the journal is played into the file, so a power cut may take the last writes back but leaves a
// sound file. SQLite's own locking settles two programs on one file; a call that cannot get the
// lock in the time given answers Busy and may be tried again. A regular file that SQLite cannot
// read as a sound database is moved aside with its journal; a database that is not this
// program's own, or is a newer program's, is never written to.
class SqliteDatabase {
public:
    using Batch = CachedStorage::Batch;
    // Area to its entries.
    using Contents = std::map<std::string, CachedStorage::Entries, std::less<>>;
    // ReadOnly: the file was read, and must not be written (`problem` says why).
    enum class Outcome { Done, Busy, Failed, ReadOnly };

    // `report` hears that a file was moved aside.
    SqliteDatabase(std::string file, std::function<void(std::string)> report);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    bool isOpen() const { return database_ != nullptr; }
    // Opens (or creates) the file and reads all it holds into `contents`. Failed means the file
    // cannot serve this run: `problem` says why. An empty name means there is no place for it.
    Outcome open(std::chrono::milliseconds lockWait, Contents& contents, std::string& problem);
    // Writes `batch` in one transaction; on Busy or Failed nothing of it was written.
    Outcome write(const Batch& batch, std::chrono::milliseconds lockWait, std::string& problem);

private:
    struct TableStatements;
    struct Statements;
    struct Identity;
    enum class Finding { Ours, Newer, Foreign, Unsound, Busy, Unusable };
    enum class SetAside { Moved, Gone, Failed };

    Finding inspect(std::chrono::milliseconds lockWait, SqliteSchema::Found& schema,
                    std::string& problem);
    Finding inspectTables(SqliteSchema::Found& schema, std::string& problem);
    // Brings the tables of a file of that kind up to date, then reads them.
    Outcome prepare(SqliteSchema::Kind kind, Contents& contents, std::string& problem);
    // Reads what a newer program's file holds as this one knows it, and closes it unwritten.
    Outcome readNewer(const SqliteSchema::Found& schema, Contents& contents, std::string& problem);
    // SQLITE_OK once `contents` holds every entry and the rows of `rowTables`, else the error.
    int readAll(const std::vector<std::string_view>& rowTables, Contents& contents);
    // Moves the file found unsound (and its journal) aside, unless another program already did.
    SetAside moveAside(const Identity& found, const std::string& why, std::string& problem);
    // Closes without playing the journal into the file, so that an exit waits for no disk, and
    // a file that is not a sound database of ours is not written to. The journal stays beside
    // the file; SQLite plays it in once it has grown to a thousand pages, at a write.
    void close();

    std::string file_;
    std::function<void(std::string)> report_;
    sqlite3* database_ = nullptr;
    std::unique_ptr<Statements> statements_;
};

} // namespace platform
