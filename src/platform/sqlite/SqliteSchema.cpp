/*
 * Tells from the tables and the user_version of an SQLite file whether it is new, older, current,
 * newer or another program's, and brings a new or older one to VERSION. recognise only reads.
 * bringUpToDate wraps upgrade in one transaction, and upgrade reads tables and version again under
 * the write lock instead of relying on what recognise saw. The same definition texts create the
 * tables and are compared with what SQLite stored. A function that returns int gives SQLITE_OK or
 * SQLite's code for what went wrong.
 */
#include "platform/sqlite/SqliteSchema.h"

#include "platform/sqlite/SqliteStatement.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

// recognise compares this text with the stored one character by character, so even a changed space
// would make existing files count as foreign.
constexpr std::string_view ENTRIES = "entries (area TEXT NOT NULL, key TEXT NOT NULL, "
                                     "value TEXT NOT NULL, PRIMARY KEY (area, key)) WITHOUT ROWID";
// Begins with a space because the table's name is put in front of it.
constexpr std::string_view ROWS = " (key TEXT NOT NULL PRIMARY KEY, value TEXT NOT NULL) "
                                  "WITHOUT ROWID";
// The share variables of a file of version 0 that became rows.
constexpr std::string_view OLD_HISTORY = "history";
constexpr std::array<std::string_view, 3> OLD_HOLDS = {"hold1", "hold2", "hold3"};

// Table name to its definition, as SQLite keeps it.
using Tables = std::map<std::string, std::string, std::less<>>;

int tablesOf(sqlite3* database, Tables& tables) {
    // sqlite_master lists indexes, views and triggers as well as tables, so any of these counts as
    // something the file holds.
    SqliteStatement select(database, "SELECT name, sql FROM sqlite_master");
    if (!select.prepared()) {
        return sqlite3_errcode(database);
    }
    int result;
    while ((result = select.step()) == SQLITE_ROW) {
        tables.emplace(select.column(0), select.column(1));
    }
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

int versionOf(sqlite3* database, int& version) {
    // SQLite gives 0 for a file in which no version was ever set, which is why 0 stands for both a
    // new file and the oldest form.
    SqliteStatement pragma(database, "PRAGMA user_version");
    const int result = pragma.prepared() ? pragma.step() : sqlite3_errcode(database);
    if (result != SQLITE_ROW) {
        return result;
    }
    version = std::atoi(pragma.column(0).c_str());
    return SQLITE_OK;
}

bool hasRowTable(const Tables& tables, std::string_view table) {
    const auto found = tables.find(table);
    return found != tables.end() && found->second == SqliteSchema::rowTableDefinition(table);
}

std::string namesOf(const Tables& tables) {
    std::string names = "it holds";
    for (const auto& [name, definition] : tables) {
        // The map is sorted and not empty at either call, so the first name gets no comma: tables
        // entries and notes give: it holds "entries", "notes".
        names += (name == tables.begin()->first ? " \"" : ", \"") + name + "\"";
    }
    return names;
}

int exec(sqlite3* database, const std::string& sql) {
    return sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr);
}

// The key of the n-th (from 1) row moved from a file of version 0: rows of the history are
// ordered by their keys, and those this program adds later come after them.
std::string movedRowKey(std::size_t n) {
    // Padding with zeros makes the order of the texts that of the numbers: 0000000000000002-0
    // sorts before 0000000000000010-0, where plain 2 would come after 10.
    char key[32];
    std::snprintf(key, sizeof key, "%016zu-0", n);
    return key;
}

// Each combination of the old history becomes a row, as it stands, so that a damaged one is
// told about where the rows are read; a value that is no list at all becomes one row too.
int moveOldHistory(sqlite3* database) {
    SqliteStatement select(database, "SELECT value FROM entries WHERE area = ?1 AND key = ?1");
    if (!select.prepared()) {
        return sqlite3_errcode(database);
    }
    // The old history sat under area and key of the same name, so one bound value fills both. No
    // row means there is nothing to move, which is a success.
    int result = select.bind(OLD_HISTORY).step();
    if (result != SQLITE_ROW) {
        return result == SQLITE_DONE ? SQLITE_OK : result;
    }
    const std::string stored = select.column(0);
    select.reset();
    std::vector<std::string> rows;
    // With exceptions off, broken text parses to a discarded value, which is no array and so is
    // kept whole as one row. The ordered type keeps the members of each object in their stored
    // order. A list of two becomes rows 1 and 2; an empty list adds none, and its entry is still
    // deleted below.
    const nlohmann::ordered_json list = nlohmann::ordered_json::parse(stored, nullptr, false);
    if (list.is_array()) {
        for (const auto& row : list) {
            rows.push_back(row.dump());
        }
    } else {
        rows.push_back(stored);
    }
    SqliteStatement insert(database, "INSERT OR REPLACE INTO history (key, value) VALUES (?1, ?2)");
    if (!insert.prepared()) {
        return sqlite3_errcode(database);
    }
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if ((result = insert.bind(movedRowKey(index + 1), rows[index]).run()) != SQLITE_DONE) {
            return result;
        }
    }
    // Reached only once each row is in, so the old entry does not go before its copy exists.
    return exec(database, "DELETE FROM entries WHERE area = 'history' AND key = 'history'");
}

int moveOldHolds(sqlite3* database) {
    for (std::string_view hold : OLD_HOLDS) {
        const std::string name(hold);
        // sqlite3_exec runs the two statements in order and stops at the first error, so the entry
        // is deleted only after it was copied. A hold that was never stored matches nothing, and
        // both statements succeed without effect. The names are constants, so they can stand in
        // the SQL text.
        const int result = exec(database, "INSERT OR REPLACE INTO holds (key, value) SELECT key, "
                                          "value FROM entries WHERE area = '" +
                                              name + "' AND key = '" + name +
                                              "'; DELETE FROM entries WHERE area = '" + name +
                                              "' AND key = '" + name + "'");
        if (result != SQLITE_OK) {
            return result;
        }
    }
    return SQLITE_OK;
}

// Inside the transaction.
int upgrade(sqlite3* database) {
    Tables tables;
    int version = 0;
    int result = tablesOf(database, tables);
    if (result == SQLITE_OK) {
        result = versionOf(database, version);
    }
    // Another program may have upgraded the file between recognise and the lock; then nothing is
    // left to do, and the caller commits an empty transaction.
    if (result != SQLITE_OK || version >= SqliteSchema::VERSION) {
        return result;
    }
    // Must be taken before the tables are created: a new file has no old values to move.
    const bool moving = !tables.empty();
    // An older file already has this table, and IF NOT EXISTS keeps it with its contents.
    result = exec(database, "CREATE TABLE IF NOT EXISTS " + std::string(ENTRIES));
    for (std::string_view table : SqliteSchema::ROW_TABLES) {
        if (result == SQLITE_OK) {
            result = exec(database,
                          "CREATE TABLE IF NOT EXISTS " + std::string(table) + std::string(ROWS));
        }
    }
    if (result == SQLITE_OK && moving) {
        result = moveOldHistory(database);
    }
    if (result == SQLITE_OK && moving) {
        result = moveOldHolds(database);
    }
    if (result == SQLITE_OK) {
        result = exec(database, "PRAGMA user_version = " + std::to_string(SqliteSchema::VERSION));
    }
    return result;
}

} // namespace

std::string SqliteSchema::entriesDefinition() {
    // No IF NOT EXISTS here, though upgrade creates the table with it: SQLite leaves those words
    // out of the text it stores.
    return "CREATE TABLE " + std::string(ENTRIES);
}

std::string SqliteSchema::rowTableDefinition(std::string_view table) {
    return "CREATE TABLE " + std::string(table) + std::string(ROWS);
}

bool SqliteSchema::hasTable(std::string_view area) {
    return std::find(ROW_TABLES.begin(), ROW_TABLES.end(), area) != ROW_TABLES.end();
}

int SqliteSchema::recognise(sqlite3* database, Found& found) {
    Tables tables;
    int result = tablesOf(database, tables);
    if (result == SQLITE_OK) {
        result = versionOf(database, found.version);
    }
    if (result != SQLITE_OK) {
        return result;
    }
    // Foreign until proven otherwise, and still SQLITE_OK: only a failed read is an error, while
    // an unfamiliar file is a finding with `problem` filled in.
    found.kind = Kind::Foreign;
    if (tables.empty()) {
        found.kind = Kind::New;
        return SQLITE_OK;
    }
    const auto entries = tables.find("entries");
    if (entries == tables.end()) {
        found.problem = namesOf(tables);
        return SQLITE_OK;
    }
    if (entries->second != entriesDefinition()) {
        found.problem = "its table \"entries\" has other columns";
        return SQLITE_OK;
    }
    for (std::string_view table : ROW_TABLES) {
        if (hasRowTable(tables, table)) {
            found.rowTables.push_back(table);
        }
    }
    // These sizes count everything in the file, so one extra table rules out both Older and
    // Current. A WITHOUT ROWID table adds no separate index entry for its primary key, which would
    // upset the count.
    const bool entriesAlone = tables.size() == 1;
    const bool everyTable =
        found.rowTables.size() == ROW_TABLES.size() && tables.size() == ROW_TABLES.size() + 1;
    // Version and tables must agree. A file at version 0 with entries and notes ends in the last
    // branch as foreign. A newer file needs only the familiar entries table, and rowTables names
    // the row tables whose definition is still the known one.
    if (found.version == 0 && entriesAlone) {
        found.kind = Kind::Older;
    } else if (found.version == VERSION && everyTable) {
        found.kind = Kind::Current;
    } else if (found.version > VERSION) {
        found.kind = Kind::Newer;
    } else {
        found.problem = namesOf(tables) + " at version " + std::to_string(found.version);
    }
    return SQLITE_OK;
}

int SqliteSchema::bringUpToDate(sqlite3* database) {
    // IMMEDIATE takes the write lock at once, so a busy file is reported before any work is done.
    int result = exec(database, "BEGIN IMMEDIATE");
    if (result != SQLITE_OK) {
        return result;
    }
    result = upgrade(database);
    if (result == SQLITE_OK) {
        result = exec(database, "COMMIT");
    }
    // A failed COMMIT can leave the transaction open, while some errors make SQLite roll back by
    // itself; autocommit being off shows that there is still one to end.
    if (result != SQLITE_OK && !sqlite3_get_autocommit(database)) {
        exec(database, "ROLLBACK");
    }
    return result;
}

} // namespace platform
