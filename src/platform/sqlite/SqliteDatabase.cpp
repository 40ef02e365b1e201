#include "platform/sqlite/SqliteDatabase.h"

#include "platform/sqlite/SqliteSchema.h"
#include "platform/sqlite/SqliteStatement.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace platform {

namespace {

namespace fs = std::filesystem;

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

// The writes of one table: a row set, a row taken out.
struct SqliteDatabase::TableStatements {
    SqliteStatement upsert;
    SqliteStatement remove;

    TableStatements(sqlite3* database, const std::string& upsertSql, const std::string& removeSql)
        : upsert(database, upsertSql.c_str()), remove(database, removeSql.c_str()) {}
    bool prepared() const { return upsert.prepared() && remove.prepared(); }
};

struct SqliteDatabase::Statements {
    TableStatements entries;
    std::map<std::string, TableStatements, std::less<>> rows;
    SqliteStatement begin;
    SqliteStatement commit;
    SqliteStatement rollback;

    explicit Statements(sqlite3* database)
        : entries(database,
                  "INSERT INTO entries (area, key, value) VALUES (?1, ?2, ?3) "
                  "ON CONFLICT (area, key) DO UPDATE SET value = excluded.value",
                  "DELETE FROM entries WHERE area = ?1 AND key = ?2"),
          begin(database, "BEGIN IMMEDIATE"), commit(database, "COMMIT"),
          rollback(database, "ROLLBACK") {
        for (std::string_view table : SqliteSchema::ROW_TABLES) {
            const std::string name(table);
            rows.try_emplace(name, database,
                             "INSERT INTO " + name +
                                 " (key, value) VALUES (?1, ?2) "
                                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                             "DELETE FROM " + name + " WHERE key = ?1");
        }
    }

    bool prepared() const {
        return entries.prepared() &&
               std::all_of(rows.begin(), rows.end(),
                           [](const auto& table) { return table.second.prepared(); }) &&
               begin.prepared() && commit.prepared() && rollback.prepared();
    }
    // One change of `area`: its key set to the text, or taken out.
    int change(const std::string& area, const std::string& key,
               const std::optional<std::string>& text) {
        const auto table = rows.find(area);
        if (table == rows.end()) {
            return text ? entries.upsert.bind(area, key, *text).run()
                        : entries.remove.bind(area, key).run();
        }
        return text ? table->second.upsert.bind(key, *text).run()
                    : table->second.remove.bind(key).run();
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
        SqliteSchema::Found schema;
        const Finding finding = inspect(lockWait, schema, problem);
        if (finding == Finding::Ours) {
            const Outcome outcome = prepare(schema.kind, contents, problem);
            if (outcome != Outcome::Done) {
                close();
            }
            return outcome;
        }
        if (finding == Finding::Newer) {
            return readNewer(schema, contents, problem);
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
                                                SqliteSchema::Found& schema, std::string& problem) {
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
    return inspectTables(schema, problem);
}

SqliteDatabase::Finding SqliteDatabase::inspectTables(SqliteSchema::Found& schema,
                                                      std::string& problem) {
    if (const int result = SqliteSchema::recognise(database_, schema); result != SQLITE_OK) {
        problem = sqlite3_errmsg(database_);
        return isBusy(result) ? Finding::Busy : Finding::Unusable;
    }
    switch (schema.kind) {
    case SqliteSchema::Kind::Newer:
        return Finding::Newer;
    case SqliteSchema::Kind::Foreign:
        problem = schema.problem;
        return Finding::Foreign;
    default:
        return Finding::Ours;
    }
}

SqliteDatabase::Outcome SqliteDatabase::readNewer(const SqliteSchema::Found& schema,
                                                  Contents& contents, std::string& problem) {
    const int result = readAll(schema.rowTables, contents);
    problem = result == SQLITE_OK
                  ? "it was written by a newer version of the program (its tables "
                    "at version " +
                        std::to_string(schema.version) + ", this one knows " +
                        std::to_string(SqliteSchema::VERSION) + "), read and left as it is"
                  : sqlite3_errmsg(database_);
    close();
    if (result == SQLITE_OK) {
        return Outcome::ReadOnly;
    }
    contents.clear();
    return isBusy(result) ? Outcome::Busy : Outcome::Failed;
}

SqliteDatabase::Outcome SqliteDatabase::prepare(SqliteSchema::Kind kind, Contents& contents,
                                                std::string& problem) {
    const bool isNew = kind == SqliteSchema::Kind::New;
    // A new file holds nothing to lose yet: it is made without waiting for the disk.
    int result = sqlite3_exec(database_, isNew ? "PRAGMA synchronous = OFF" : SYNCED_AS_WRITTEN,
                              nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) {
        result = sqlite3_exec(database_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    }
    if (result == SQLITE_OK && kind != SqliteSchema::Kind::Current) {
        result = SqliteSchema::bringUpToDate(database_);
    }
    if (result == SQLITE_OK && isNew) {
        result = sqlite3_exec(database_, SYNCED_AS_WRITTEN, nullptr, nullptr, nullptr);
    }
    if (result == SQLITE_OK) {
        result =
            readAll({SqliteSchema::ROW_TABLES.begin(), SqliteSchema::ROW_TABLES.end()}, contents);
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

int SqliteDatabase::readAll(const std::vector<std::string_view>& rowTables, Contents& contents) {
    SqliteStatement select(database_, "SELECT area, key, value FROM entries");
    if (!select.prepared()) {
        return sqlite3_errcode(database_);
    }
    int result;
    while ((result = select.step()) == SQLITE_ROW) {
        contents[select.column(0)].emplace(select.column(1), select.column(2));
    }
    for (auto table = rowTables.begin(); result == SQLITE_DONE && table != rowTables.end();
         ++table) {
        CachedStorage::Entries& rows = contents[std::string(*table)];
        SqliteStatement rowSelect(database_,
                                  ("SELECT key, value FROM " + std::string(*table)).c_str());
        if (!rowSelect.prepared()) {
            return sqlite3_errcode(database_);
        }
        while ((result = rowSelect.step()) == SQLITE_ROW) {
            rows.insert_or_assign(rowSelect.column(0), rowSelect.column(1));
        }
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
            result = statements_->change(area->first, change->first, change->second);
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
