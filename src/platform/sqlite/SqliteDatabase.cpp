#include "platform/sqlite/SqliteDatabase.h"

#include "platform/sqlite/SqliteStatement.h"

#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view TABLE = "entries (area TEXT NOT NULL, key TEXT NOT NULL, "
                                   "value TEXT NOT NULL, PRIMARY KEY (area, key)) WITHOUT ROWID";

// The table's definition as SQLite keeps it.
std::string tableDefinition() {
    return "CREATE TABLE " + std::string(TABLE);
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

// A write is in the journal once it returns, which a killed program keeps; the disk is synced
// only when the journal is played into the file. A power cut may take the last writes back, and
// leaves the file sound.
constexpr const char* SYNCED_AS_WRITTEN = "PRAGMA synchronous = NORMAL";

bool isBusy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

} // namespace

struct SqliteDatabase::Statements {
    SqliteStatement upsert;
    SqliteStatement remove;
    SqliteStatement begin;
    SqliteStatement commit;
    SqliteStatement rollback;

    explicit Statements(sqlite3* database)
        : upsert(database, "INSERT INTO entries (area, key, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (area, key) DO UPDATE SET value = excluded.value"),
          remove(database, "DELETE FROM entries WHERE area = ?1 AND key = ?2"),
          begin(database, "BEGIN IMMEDIATE"), commit(database, "COMMIT"),
          rollback(database, "ROLLBACK") {}

    bool prepared() const {
        return upsert.prepared() && remove.prepared() && begin.prepared() && commit.prepared() &&
               rollback.prepared();
    }
};

// Which file a path names, so that a file found unsound is moved aside only while it is still
// the one at the path.
struct SqliteDatabase::Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool exists = false;

    explicit Identity(const std::string& file) {
        struct stat status {};
        if (::stat(file.c_str(), &status) == 0) {
            device = status.st_dev;
            inode = status.st_ino;
            exists = true;
        }
    }
    bool operator==(const Identity&) const = default;
};

SqliteDatabase::SqliteDatabase(std::string file, std::function<void(std::string)> report)
    : file_(std::move(file)), report_(std::move(report)) {}

SqliteDatabase::~SqliteDatabase() {
    close();
}

SqliteDatabase::Outcome SqliteDatabase::open(std::chrono::milliseconds lockWait, Contents& contents,
                                             std::string& problem) {
    if (file_.empty()) {
        problem = "there is no folder for the storage file";
        return Outcome::Failed;
    }
    // Twice at most after a file was found unsound: once it was moved aside, the new file is
    // SQLite's to make.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Identity found(file_);
        const Finding finding = inspect(lockWait, problem);
        if (finding == Finding::Ours || finding == Finding::New) {
            const Outcome outcome = prepare(finding == Finding::New, contents, problem);
            if (outcome != Outcome::Done) {
                close();
            }
            return outcome;
        }
        close();
        switch (finding) {
        case Finding::Busy:
            return Outcome::Busy;
        case Finding::Unsound:
            break;
        case Finding::Foreign:
            problem = "it is a database of another program (" + problem + "), left as it is";
            return Outcome::Failed;
        default:
            return Outcome::Failed;
        }
        if (const std::string why = problem; moveAside(found, why, problem) == SetAside::Failed) {
            return Outcome::Failed;
        }
    }
    return Outcome::Failed;
}

SqliteDatabase::Finding SqliteDatabase::inspect(std::chrono::milliseconds lockWait,
                                                std::string& problem) {
    std::error_code error;
    const fs::file_status status = fs::status(file_, error);
    // Only a regular file can be ours gone bad. Anything else is a mistyped path, most likely a
    // folder: moving it aside would take the user's folder or a device with it.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        problem = fs::is_directory(status) ? "it is a directory" : "it is no regular file";
        return Finding::Unusable;
    }
    if (sqlite3_open_v2(file_.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(database_);
        return Finding::Unusable;
    }
    sqlite3_busy_timeout(database_, static_cast<int>(lockWait.count()));

    // The first read of the file tells whether it is a database at all (an empty file is a new
    // one), then the check of every page whether it is whole.
    SqliteStatement check(database_, "PRAGMA integrity_check");
    const int result = check.prepared() ? check.step() : sqlite3_errcode(database_);
    if (result == SQLITE_ROW && check.column(0) != "ok") {
        problem = "integrity check: " + check.column(0);
        return Finding::Unsound;
    }
    if (result != SQLITE_ROW) {
        problem = sqlite3_errmsg(database_);
        const int code = sqlite3_extended_errcode(database_) & 0xff;
        return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Finding::Unsound
               : isBusy(code)                                  ? Finding::Busy
                                                               : Finding::Unusable;
    }
    return inspectTables(problem);
}

SqliteDatabase::Finding SqliteDatabase::inspectTables(std::string& problem) {
    SqliteStatement tables(database_, "SELECT name, sql FROM sqlite_master");
    std::vector<std::string> names;
    bool ours = false;
    int result = tables.prepared() ? SQLITE_ROW : sqlite3_errcode(database_);
    while (result == SQLITE_ROW && (result = tables.step()) == SQLITE_ROW) {
        names.push_back(tables.column(0));
        ours = tables.column(1) == tableDefinition();
    }
    if (result != SQLITE_DONE) {
        problem = sqlite3_errmsg(database_);
        return isBusy(result) ? Finding::Busy : Finding::Unusable;
    }
    if (names.empty()) {
        return Finding::New;
    }
    if (names.size() == 1 && ours) {
        return Finding::Ours;
    }
    if (names == std::vector<std::string>{"entries"}) {
        problem = "its table \"entries\" has other columns";
        return Finding::Foreign;
    }
    problem = "it holds";
    for (const std::string& name : names) {
        problem += (&name == &names.front() ? " \"" : ", \"") + name + "\"";
    }
    return Finding::Foreign;
}

SqliteDatabase::Outcome SqliteDatabase::prepare(bool isNew, Contents& contents,
                                                std::string& problem) {
    // A new file holds nothing to lose yet: it is made without waiting for the disk.
    int result = sqlite3_exec(database_, isNew ? "PRAGMA synchronous = OFF" : SYNCED_AS_WRITTEN,
                              nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) {
        result = sqlite3_exec(database_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    }
    if (result == SQLITE_OK && isNew) {
        // Two instances may both find the file new.
        const std::string create =
            "CREATE TABLE IF NOT EXISTS " + std::string(TABLE) + "; " + SYNCED_AS_WRITTEN;
        result = sqlite3_exec(database_, create.c_str(), nullptr, nullptr, nullptr);
    }
    if (result == SQLITE_OK) {
        result = readAll(contents);
    }
    if (result == SQLITE_OK) {
        statements_ = std::make_unique<Statements>(database_);
        if (statements_->prepared()) {
            return Outcome::Done;
        }
        result = sqlite3_errcode(database_);
    }
    problem = sqlite3_errmsg(database_);
    contents.clear();
    return isBusy(result) ? Outcome::Busy : Outcome::Failed;
}

int SqliteDatabase::readAll(Contents& contents) {
    SqliteStatement select(database_, "SELECT area, key, value FROM entries");
    if (!select.prepared()) {
        return sqlite3_errcode(database_);
    }
    int result;
    while ((result = select.step()) == SQLITE_ROW) {
        contents[select.column(0)].emplace(select.column(1), select.column(2));
    }
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

SqliteDatabase::SetAside SqliteDatabase::moveAside(const Identity& found, const std::string& why,
                                                   std::string& problem) {
    // Another instance that found the same file unsound may have moved it, and made a new one.
    if (!found.exists || Identity(file_) != found) {
        return SetAside::Gone;
    }
    std::string aside = file_ + ".corrupt-" + timeStamp();
    std::error_code error;
    for (int attempt = 2; fs::exists(fs::symlink_status(aside, error)); ++attempt) {
        aside = file_ + ".corrupt-" + timeStamp() + "-" + std::to_string(attempt);
    }
    fs::rename(file_, aside, error);
    if (error == std::errc::no_such_file_or_directory) {
        return SetAside::Gone;
    }
    if (error) {
        problem = "it is no sound database (" + why + ") and cannot be moved to " + aside + ": " +
                  error.message();
        return SetAside::Failed;
    }
    // The journal belongs to the file moved aside: it holds values the file has not taken in
    // yet, and left here it would be played into the new database.
    for (const char* journal : {"-wal", "-shm"}) {
        std::error_code ignored;
        fs::rename(file_ + journal, aside + journal, ignored);
    }
    report_("zibbo: storage: " + file_ + " is no sound database (" + why + "); moved to " + aside +
            ", starting with empty storage");
    return SetAside::Moved;
}

SqliteDatabase::Outcome SqliteDatabase::write(const Batch& batch,
                                              std::chrono::milliseconds lockWait,
                                              std::string& problem) {
    sqlite3_busy_timeout(database_, static_cast<int>(lockWait.count()));
    int result = statements_->begin.run();
    for (auto area = batch.begin(); result == SQLITE_DONE && area != batch.end(); ++area) {
        for (auto change = area->second.begin();
             result == SQLITE_DONE && change != area->second.end(); ++change) {
            const auto& [key, text] = *change;
            result = text ? statements_->upsert.bind(area->first, key, *text).run()
                          : statements_->remove.bind(area->first, key).run();
        }
    }
    if (result == SQLITE_DONE) {
        result = statements_->commit.run();
    }
    if (result == SQLITE_DONE) {
        return Outcome::Done;
    }
    problem = sqlite3_errmsg(database_);
    if (!sqlite3_get_autocommit(database_)) {
        statements_->rollback.run();
    }
    return isBusy(result) ? Outcome::Busy : Outcome::Failed;
}

void SqliteDatabase::close() {
    statements_.reset();
    if (database_) {
        sqlite3_db_config(database_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(database_);
        database_ = nullptr;
    }
}

} // namespace platform
