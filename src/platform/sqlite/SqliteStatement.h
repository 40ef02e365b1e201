#pragma once

#include <sqlite3.h>
#include <string>
#include <utility>

namespace platform {

// One prepared statement, finalised with its owner.
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* database, const char* sql) {
        if (sqlite3_prepare_v3(database, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_,
                               nullptr) != SQLITE_OK) {
            statement_ = nullptr;
        }
    }
    ~SqliteStatement() { sqlite3_finalize(statement_); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement(SqliteStatement&& other) noexcept
        : statement_(std::exchange(other.statement_, nullptr)) {}
    SqliteStatement& operator=(SqliteStatement&& other) noexcept {
        std::swap(statement_, other.statement_);
        return *this;
    }

    bool prepared() const { return statement_ != nullptr; }
    // Binds the texts to the parameters in order.
    template <class... Texts> SqliteStatement& bind(const Texts&... texts) {
        sqlite3_reset(statement_);
        int index = 0;
        (sqlite3_bind_text(statement_, ++index, texts.data(), static_cast<int>(texts.size()),
                           SQLITE_STATIC),
         ...);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int step() { return sqlite3_step(statement_); }
    // Runs a statement that gives no rows: SQLITE_DONE when it succeeded, else the error.
    int run() {
        const int result = step();
        sqlite3_reset(statement_);
        return result;
    }
    std::string column(int index) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
        return text ? std::string(text, sqlite3_column_bytes(statement_, index)) : std::string();
    }
    void reset() { sqlite3_reset(statement_); }

private:
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace platform
