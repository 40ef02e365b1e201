#pragma once

#include "platform/BackendContext.h"
#include "platform/CachedStorage.h"
#include "platform/SerialWorker.h"
#include "platform/sqlite/SqliteDatabase.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

// Local storage in one SQLite database file (SqliteDatabase.h), which the storage's own worker
// opens and writes, so that the main thread never waits on the disk: reads answer from memory,
// and only the first one waits, a bounded time, for the file to be read. What is flushed goes
// to the worker, which writes everything waiting in one transaction. While another program
// holds the file's lock the values stay in memory and are tried again in the background; the
// exit waits a bounded time for them. Where the file cannot serve, the values live in memory
// for this run. Each of these is reported once.
class SqliteStorage : public CachedStorage {
public:
    struct Timing {
        // How long one try waits for another program's lock.
        std::chrono::milliseconds lockWait{50};
        // How long the first read waits for the file to be read.
        std::chrono::milliseconds firstRead{100};
        // The wait before the first try again; it doubles up to the longest.
        std::chrono::milliseconds firstRetry{250};
        std::chrono::milliseconds longestRetry{4000};
        // How long a lock lasts before it is reported.
        std::chrono::milliseconds reportLockAfter{1000};
        // How long the exit waits for another program's lock.
        std::chrono::milliseconds atExit{2000};
    };

    // Opens (or creates) `file` on the worker; an empty name means there is no place for it.
    SqliteStorage(const BackendContext& context, std::string file, Timing timing);
    SqliteStorage(const BackendContext& context, std::string file)
        : SqliteStorage(context, std::move(file), Timing{}) {}
    // Waits for what is not written yet, `Timing::atExit` at most for a lock, and reports what
    // could not be.
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    const std::string& file() const { return file_; }
    // True when the values live in memory only, as known once the file was first tried.
    bool inMemory();

protected:
    Entries loadArea(const std::string& area) override;
    bool saveChanges(const Batch& batch) override;
    bool waitForDevice(std::chrono::milliseconds bound) override;
    void report(std::string_view line) override;

private:
    // One try, on the worker: opens the file if it is not open, then writes what waits; another
    // later if it failed.
    void attempt(std::chrono::milliseconds lockWait);
    // The try itself; false when another is due.
    bool tryOnce(std::chrono::milliseconds lockWait);
    void opened(SqliteDatabase::Outcome outcome, const std::string& problem,
                SqliteDatabase::Contents contents);
    void written(SqliteDatabase::Outcome outcome, const std::string& problem, const Batch& batch,
                 std::uint64_t handed);
    // Puts a failed try's changes back under what came since.
    void keep(const Batch& batch);
    // A try that failed, reported once the trouble is worth a line; and the end of it.
    void trouble(SqliteDatabase::Outcome outcome, const std::string& problem);
    void troubleOver();
    // Another try later, unless one is planned. Called without the lock: a worker of a program
    // without threads runs what it is handed inside submit().
    void tryLater();
    // The first read waits for the file to be tried once.
    void waitForFirstTry(std::unique_lock<std::mutex>& lock);
    // From the worker: written to the log on the main thread, in the order of its deliveries.
    void reportLater(std::string line);

    BackendContext context_;
    std::string file_;
    Timing timing_;
    std::optional<SqliteDatabase> database_; // used on the worker only

    std::mutex mutex_;
    std::condition_variable changed_;
    Batch waiting_;                                // taken, not written yet
    std::uint64_t handed_ = 0, written_ = 0;       // batches taken, and written
    std::optional<SqliteDatabase::Contents> read_; // what the file held, until each area is used
    bool tried_ = false, waitedForFirstTry_ = false, unusable_ = false;
    bool attemptQueued_ = false, retryPlanned_ = false, closing_ = false;
    std::chrono::milliseconds nextRetry_;
    std::optional<std::chrono::steady_clock::time_point> troubleSince_;
    bool troubleReported_ = false;

    SerialWorker worker_;
    std::unique_ptr<SerialWorker> retries_; // sleeps until the next try, outside the workers
};

} // namespace platform
