#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace platform {

// The tables of the storage file, and the version of their layout, kept as the file's
// user_version:
// - 0, a file made before there were versions: the table "entries" alone, one row per value of
//   an area, the combinations shown kept as one share variable ("history": a list of them) and
//   each hold as one ("hold1" to "hold3");
// - 2: "entries", and beside it one table per area of rows (Storage.h), each row one key of its
//   area with its value.
// A file of version 0 is brought to the current version in one transaction, its history and
// holds moved into their tables as they stand. A file of a later version belongs to a newer
// program: it is read where its tables are as this program knows them, and never written.
class SqliteSchema {
public:
    static constexpr int VERSION = 2;
    // The tables of rows, named after their areas.
    static constexpr std::array<std::string_view, 3> ROW_TABLES = {"history", "favourites",
                                                                   "holds"};

    enum class Kind { New, Older, Current, Newer, Foreign };
    struct Found {
        Kind kind = Kind::Foreign;
        int version = 0;
        // The tables of rows that can be read as they are.
        std::vector<std::string_view> rowTables;
        // Why the file is not ours (Foreign).
        std::string problem;
    };

    // What the file holds: SQLITE_OK, or the error that stopped the look.
    static int recognise(sqlite3* database, Found& found);
    // Makes a new file's tables, or brings a file of version 0 to this version: in one
    // transaction, which finds out again what is to do once it holds the lock, so that of two
    // programs on one file the second finds the work done. SQLITE_OK, or the error.
    static int bringUpToDate(sqlite3* database);
    // Whether the rows of `area` are kept in a table of their own.
    static bool hasTable(std::string_view area);
    static std::string rowTableDefinition(std::string_view table);
    static std::string entriesDefinition();
};

} // namespace platform
