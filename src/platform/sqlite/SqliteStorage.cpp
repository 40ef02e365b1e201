/*
 * Keeps the entries of each storage area in one SQLite table and falls back to memory when the
 * file cannot be used. The constructor opens and checks the file, moving an unsound one aside and
 * trying once more; a null database_ then marks memory-only storage, which loadArea and
 * saveChanges test first. Both work through statements prepared once per connection, and those
 * must be finalised before the connection closes. Failures end in a log line, not in an exception
 * to the caller.
 */
#include "platform/sqlite/SqliteStorage.h"

#include <ctime>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr const char* SCHEMA = "CREATE TABLE IF NOT EXISTS entries ("
                               "area TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
                               "PRIMARY KEY (area, key)) WITHOUT ROWID";

// One prepared statement, finalised with its owner.
class Statement {
public:
    // Holds no statement, so assigning a default one releases what the target held.
    Statement() = default;
    Statement(sqlite3* database, const char* sql) {
        // The persistent flag tells SQLite that the statement will be kept and run many times. A
        // failed prepare leaves null, which prepared() reports.
        if (sqlite3_prepare_v3(database, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_,
                               nullptr) != SQLITE_OK) {
            statement_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // The source is left null, and finalising null does nothing, so the handle is released exactly
    // once.
    Statement(Statement&& other) noexcept : statement_(std::exchange(other.statement_, nullptr)) {}
    Statement& operator=(Statement&& other) noexcept {
        // The old handle goes to `other`. With a temporary on the right it is finalised at the end
        // of that assignment, which tryOpen relies on before it closes the database.
        std::swap(statement_, other.statement_);
        return *this;
    }

    bool prepared() const { return statement_ != nullptr; }
    // Binds the texts to the parameters in order.
    template <class... Texts> Statement& bind(const Texts&... texts) {
        // SQLite refuses to bind to a statement that has been stepped and not reset. The texts are
        // bound without a copy (SQLITE_STATIC), so they must stay alive and unchanged until the
        // statement has been stepped for the last time.
        sqlite3_reset(statement_);
        int index = 0;
        (sqlite3_bind_text(statement_, ++index, texts.data(), static_cast<int>(texts.size()),
                           SQLITE_STATIC),
         ...);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int step() { return sqlite3_step(statement_); }
    // Runs a statement that gives no rows; true when it succeeded.
    bool run() {
        // The result is kept before the reset, which leaves the statement ready for its next run.
        const int result = step();
        sqlite3_reset(statement_);
        return result == SQLITE_DONE;
    }
    std::string column(int index) const {
        // SQLite owns this text only until the next step or reset, hence the copy. Taking the
        // length from SQLite keeps embedded zero bytes, and a NULL column gives an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
        return text ? std::string(text, sqlite3_column_bytes(statement_, index)) : std::string();
    }
    void reset() { sqlite3_reset(statement_); }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// The statement's text, or the database's message.
std::string failure(sqlite3* database) {
    return sqlite3_errmsg(database);
}

// The local time as YYYYMMDD-HHMMSS, for the name of a file moved aside.
std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Expects a primary result code; an extended one has to be masked to its low byte first.
bool isUnsound(int code) {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

} // namespace

// The statements of one open connection. They name the entries table, so they can be prepared only
// after the schema exists, and they must be gone before sqlite3_close.
struct SqliteStorage::Statements {
    Statement select;
    Statement upsert;
    Statement remove;
    Statement begin;
    Statement commit;
    Statement rollback;

    // BEGIN IMMEDIATE takes the write lock at the start, so waiting for another process happens
    // there and not halfway through the changes.
    explicit Statements(sqlite3* database)
        : select(database, "SELECT key, value FROM entries WHERE area = ?1"),
          upsert(database, "INSERT INTO entries (area, key, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (area, key) DO UPDATE SET value = excluded.value"),
          remove(database, "DELETE FROM entries WHERE area = ?1 AND key = ?2"),
          begin(database, "BEGIN IMMEDIATE"), commit(database, "COMMIT"),
          rollback(database, "ROLLBACK") {}

    bool prepared() const {
        return select.prepared() && upsert.prepared() && remove.prepared() && begin.prepared() &&
               commit.prepared() && rollback.prepared();
    }
};

SqliteStorage::SqliteStorage(const BackendContext& context, std::string file)
    : context_(context), file_(std::move(file)) {
    open();
}

SqliteStorage::~SqliteStorage() {
    close();
}

// Leaves database_ set only after a complete opening. A second unsound result is not moved aside
// again but ends in memory, as an unwritable file does.
void SqliteStorage::open() {
    if (file_.empty()) {
        reportInMemory("no folder for the storage file");
        return;
    }
    std::string problem;
    Opening opening = tryOpen(problem);
    if (opening == Opening::Unsound) {
        // moveAside has already reported its own failure.
        if (!moveAside(problem)) {
            return;
        }
        opening = tryOpen(problem);
    }
    if (opening != Opening::Opened) {
        reportInMemory("cannot use " + file_ + ": " + problem);
    }
}

// Returns with the connection open only for Opened; the other results close it and leave the
// reason in `problem`. A path where nothing exists passes both file checks, and SQLite creates the
// file.
SqliteStorage::Opening SqliteStorage::tryOpen(std::string& problem) {
    std::error_code error;
    const fs::file_status status = fs::status(file_, error);
    // Only a regular file can be ours gone bad. Anything else is a mistyped path, most likely a
    // folder: moving it aside would take the user's folder or a device with it.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        problem = fs::is_directory(status) ? "it is a directory" : "it is no regular file";
        return Opening::Unwritable;
    }
    // SQLite takes an empty file for an empty database; this program never leaves one.
    if (fs::is_regular_file(status) && fs::file_size(file_, error) == 0 && !error) {
        problem = "it is empty";
        return Opening::Unsound;
    }

    if (sqlite3_open_v2(file_.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails. It carries the message,
        // so that is read first, and it still has to be closed.
        problem = failure(database_);
        close();
        return Opening::Unwritable;
    }
    // Set before the first read, so that the check below also waits for another process's lock.
    sqlite3_busy_timeout(database_, BUSY_TIMEOUT_MS);

    // The first read of the file tells whether it is a database at all, then the check of
    // every page whether it is whole.
    Statement check(database_, "PRAGMA integrity_check");
    int result = check.prepared() ? check.step() : sqlite3_errcode(database_);
    // A sound database answers with the single row "ok"; otherwise the rows describe damage, and
    // the first one serves as the reason.
    if (result == SQLITE_ROW && check.column(0) != "ok") {
        problem = "integrity check: " + check.column(0);
        // sqlite3_close refuses while a statement is alive, so the check is finalised first.
        check = Statement();
        close();
        return Opening::Unsound;
    }
    if (result != SQLITE_ROW) {
        problem = failure(database_);
        check = Statement();
        // The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX is 779, and
        // 779 & 0xff gives 11, SQLITE_CORRUPT. Other errors, such as a lock held too long, leave
        // the file in place.
        const bool unsound = isUnsound(sqlite3_extended_errcode(database_) & 0xff);
        close();
        return unsound ? Opening::Unsound : Opening::Unwritable;
    }
    check = Statement();

    // The chain stops at the first failure, so the message read below belongs to the step that
    // failed.
    const bool ready = sqlite3_exec(database_, "PRAGMA journal_mode = WAL", nullptr, nullptr,
                                    nullptr) == SQLITE_OK &&
                       sqlite3_exec(database_, "PRAGMA synchronous = FULL", nullptr, nullptr,
                                    nullptr) == SQLITE_OK &&
                       sqlite3_exec(database_, SCHEMA, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ready) {
        statements_ = std::make_unique<Statements>(database_);
    }
    if (!ready || !statements_->prepared()) {
        problem = failure(database_);
        close();
        return Opening::Unwritable;
    }
    return Opening::Opened;
}

bool SqliteStorage::moveAside(const std::string& problem) {
    std::string aside = file_ + ".corrupt-" + timeStamp();
    std::error_code error;
    // Renaming could replace an existing file, so a free name is sought: the second try ends in
    // -2, the third in -3. symlink_status counts a dangling link as taken too.
    for (int attempt = 2; fs::exists(fs::symlink_status(aside, error)); ++attempt) {
        aside = file_ + ".corrupt-" + timeStamp() + "-" + std::to_string(attempt);
    }
    fs::rename(file_, aside, error);
    if (error) {
        reportInMemory(file_ + " is no sound database (" + problem + ") and cannot be moved to " +
                       aside + ": " + error.message());
        return false;
    }
    // The journal belongs to the file moved aside: left here, it would be played into the new
    // database.
    std::error_code ignored;
    // Either side file may be absent, so errors are ignored here. The -shm file is only an index
    // that SQLite rebuilds from the journal, so it is removed, not kept.
    fs::rename(file_ + "-wal", aside + "-wal", ignored);
    fs::remove(file_ + "-shm", ignored);
    report("zibbo: storage: " + file_ + " is no sound database (" + problem + "); moved to " +
           aside + ", starting with empty storage");
    return true;
}

void SqliteStorage::close() {
    // Finalised first, because an open statement would keep sqlite3_close from closing the
    // connection.
    statements_.reset();
    if (database_) {
        sqlite3_close(database_);
        database_ = nullptr;
    }
}

void SqliteStorage::reportInMemory(const std::string& problem) {
    if (reportedInMemory_) {
        return;
    }
    reportedInMemory_ = true;
    report("zibbo: storage: " + problem + "; values are kept in memory for this run only");
}

CachedStorage::Entries SqliteStorage::loadArea(const std::string& area) {
    Entries entries;
    if (inMemory()) {
        return entries;
    }
    Statement& select = statements_->select.bind(area);
    int result;
    while ((result = select.step()) == SQLITE_ROW) {
        entries.emplace(select.column(0), select.column(1));
    }
    select.reset();
    if (result != SQLITE_DONE) {
        reportInMemory("cannot read " + file_ + ": " + failure(database_));
    }
    return entries;
}

// Writes all the changes or none. A change without text removes its key; one with text inserts it
// or replaces the value.
bool SqliteStorage::saveChanges(const std::string& area, const Changes& changes) {
    if (inMemory()) {
        return false;
    }
    bool written = statements_->begin.run();
    // The first failed change ends the loop, and the commit is then skipped.
    for (auto change = changes.begin(); written && change != changes.end(); ++change) {
        const auto& [key, text] = *change;
        written = text ? statements_->upsert.bind(area, key, *text).run()
                       : statements_->remove.bind(area, key).run();
    }
    written = written && statements_->commit.run();
    if (!written) {
        // Read before the rollback, which would replace the message.
        const std::string problem = failure(database_);
        // Autocommit is on when no transaction is open: BEGIN failed, or SQLite has already rolled
        // back by itself. A ROLLBACK would then be an error.
        if (!sqlite3_get_autocommit(database_)) {
            statements_->rollback.run();
        }
        reportInMemory("cannot write " + file_ + ": " + problem);
    }
    return written;
}

void SqliteStorage::report(std::string_view line) {
    context_.log(line);
}

} // namespace platform
