/*
 * Collects flushed changes in waiting_, from which a try on the worker takes the whole lot, writes
 * it and either counts it as written or puts it back. The mutex guards the state shared with the
 * worker and is let go while the database opens or writes, so a flush need not wait for the disk.
 * opened() and written() turn each outcome into flags and wake the waiters. A locked file or a
 * failed write leads to another try after a growing wait; a file that cannot be used at all sets
 * unusable_, and flushes are refused from then on.
 */
#include "platform/sqlite/SqliteStorage.h"

#include <algorithm>
#include <utility>

namespace platform {

using Outcome = SqliteDatabase::Outcome;

SqliteStorage::SqliteStorage(const BackendContext& context, std::string file, Timing timing)
    : context_(context), file_(std::move(file)), timing_(timing),
      database_(std::in_place, file_, [this](std::string line) { reportLater(std::move(line)); }),
      nextRetry_(timing.firstRetry), worker_(&context_.workers),
      retries_(std::make_unique<SerialWorker>()) {
    // Set before the submit, because a worker without threads runs the try inside it and tryOnce()
    // clears the flag. Set afterwards, it would stay true and saveChanges() would queue no further
    // try.
    attemptQueued_ = true;
    worker_.submit([this] { attempt(timing_.lockWait); });
}

SqliteStorage::~SqliteStorage() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    // The try that runs ends before the retries stop, so that none plans one on them after.
    worker_.waitIdle();
    retries_.reset();
    // tryOnce() and not attempt(), as no later try can follow this one. The database is closed
    // here because only the worker uses it.
    worker_.submit([this] {
        tryOnce(timing_.atExit);
        database_.reset();
    });
    worker_.waitIdle();
    std::size_t lost = 0;
    // With the worker idle and the retries gone, waiting_ can be read without the lock.
    for (const auto& [area, changes] : waiting_) {
        lost += changes.size();
    }
    if (lost > 0) {
        context_.log("zibbo: storage: the exit could not write " + std::to_string(lost) +
                     " value(s) to " + file_ + "; they are lost");
    }
}

// False can also mean that the first try did not end within its bound, so the answer may still
// become true.
bool SqliteStorage::inMemory() {
    std::unique_lock lock(mutex_);
    waitForFirstTry(lock);
    return unusable_;
}

void SqliteStorage::waitForFirstTry(std::unique_lock<std::mutex>& lock) {
    // One wait in all, even when it runs out: if reading takes 300 ms and firstRead is 100, the
    // first caller waits 100 ms and later ones go on at once.
    if (!waitedForFirstTry_) {
        changed_.wait_for(lock, timing_.firstRead, [this] { return tried_; });
        waitedForFirstTry_ = true;
    }
}

CachedStorage::Entries SqliteStorage::loadArea(const std::string& area) {
    std::unique_lock lock(mutex_);
    waitForFirstTry(lock);
    if (!read_) {
        return {};
    }
    const auto found = read_->find(area);
    if (found == read_->end()) {
        return {};
    }
    // The area is moved out and forgotten, so the caller has to keep it: a second call for the
    // same area gives nothing.
    Entries entries = std::move(found->second);
    read_->erase(found);
    return entries;
}

bool SqliteStorage::saveChanges(const Batch& batch) {
    bool queue = false;
    {
        std::lock_guard lock(mutex_);
        if (unusable_) {
            return false;
        }
        for (const auto& [area, changes] : batch) {
            Changes& waiting = waiting_[area];
            for (const auto& [key, text] : changes) {
                // A later value replaces the one still waiting, so three flushes of one key
                // between two tries leave one change to write.
                waiting.insert_or_assign(key, text);
            }
        }
        ++handed_;
        // While a lock holds, the next try takes these along.
        queue = !attemptQueued_ && !retryPlanned_;
        attemptQueued_ = attemptQueued_ || queue;
    }
    // Without the lock: a worker of a program without threads runs the try inside submit().
    if (queue) {
        worker_.submit([this] { attempt(timing_.lockWait); });
    }
    return true;
}

bool SqliteStorage::waitForDevice(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    // Taken once, so that flushes during the wait do not lengthen it. With 5 batches handed over
    // and 3 written, the wait ends when written_ reaches 5, the bound passes or the file proves
    // unusable.
    const std::uint64_t handed = handed_;
    changed_.wait_for(lock, bound, [&] { return written_ >= handed || unusable_; });
    return written_ >= handed;
}

void SqliteStorage::attempt(std::chrono::milliseconds lockWait) {
    if (!tryOnce(lockWait)) {
        tryLater();
    }
}

bool SqliteStorage::tryOnce(std::chrono::milliseconds lockWait) {
    std::unique_lock lock(mutex_);
    // Cleared before the changes are taken: a flush that arrives during the write then queues a
    // try of its own.
    attemptQueued_ = false;
    if (unusable_) {
        return true;
    }
    std::string problem;
    if (!database_->isOpen()) {
        lock.unlock();
        SqliteDatabase::Contents contents;
        const Outcome outcome = database_->open(lockWait, contents, problem);
        lock.lock();
        opened(outcome, problem, std::move(contents));
        if (outcome != Outcome::Done) {
            // Only a lock is worth trying again; after the other failures opened() has given up
            // writing the file, and true keeps attempt() from planning more.
            return outcome != Outcome::Busy;
        }
    }
    if (waiting_.empty()) {
        return true;
    }
    // Changes and count are taken under one hold of the lock, so they match. If handed_ is 3 here
    // and a fourth batch comes during the write, written() records 3 and the fourth stays waiting.
    const Batch batch = std::exchange(waiting_, {});
    const std::uint64_t handed = handed_;
    lock.unlock();
    const Outcome outcome = database_->write(batch, lockWait, problem);
    lock.lock();
    written(outcome, problem, batch, handed);
    return outcome == Outcome::Done;
}

// Needs the mutex held. A locked file counts as tried too, so readers stop waiting although read_
// is still empty. Where writing is given up, waiting_ is emptied, and the exit has nothing to
// report as lost.
void SqliteStorage::opened(Outcome outcome, const std::string& problem,
                           SqliteDatabase::Contents contents) {
    tried_ = true;
    if (outcome == Outcome::Done) {
        read_ = std::move(contents);
        troubleOver();
    } else if (outcome == Outcome::Busy) {
        trouble(outcome, problem);
    } else if (outcome == Outcome::ReadOnly) {
        read_ = std::move(contents);
        unusable_ = true;
        waiting_.clear();
        reportLater("zibbo: storage: " + file_ + ": " + problem +
                    "; values are kept in memory for this run only");
    } else {
        unusable_ = true;
        waiting_.clear();
        reportLater("zibbo: storage: " + (file_.empty() ? "" : "cannot use " + file_ + ": ") +
                    problem + "; values are kept in memory for this run only");
    }
    changed_.notify_all();
}

void SqliteStorage::written(Outcome outcome, const std::string& problem, const Batch& batch,
                            std::uint64_t handed) {
    if (outcome == Outcome::Done) {
        written_ = handed;
        troubleOver();
    } else {
        keep(batch);
        trouble(outcome, problem);
    }
    changed_.notify_all();
}

void SqliteStorage::keep(const Batch& batch) {
    for (const auto& [area, changes] : batch) {
        Changes& waiting = waiting_[area];
        for (const auto& [key, text] : changes) {
            // Leaves a key alone that was flushed again during the failed write: if the try took
            // "5" and "7" came since, "7" stays.
            waiting.try_emplace(key, text);
        }
    }
}

void SqliteStorage::trouble(Outcome outcome, const std::string& problem) {
    const auto now = std::chrono::steady_clock::now();
    if (!troubleSince_) {
        troubleSince_ = now;
    }
    // Two instances take turns with the lock all the time: only a lock that lasts is news.
    if (troubleReported_ ||
        (outcome == Outcome::Busy && now - *troubleSince_ < timing_.reportLockAfter)) {
        return;
    }
    troubleReported_ = true;
    reportLater(outcome == Outcome::Busy
                    ? "zibbo: storage: " + file_ +
                          " is locked by another program; values are kept in memory and "
                          "written once it is free"
                    : "zibbo: storage: cannot write " + file_ + ": " + problem +
                          "; values are kept in memory and written once it can be");
}

void SqliteStorage::troubleOver() {
    if (troubleReported_) {
        reportLater("zibbo: storage: " + file_ + " is written again");
    }
    troubleSince_.reset();
    troubleReported_ = false;
    nextRetry_ = timing_.firstRetry;
}

void SqliteStorage::tryLater() {
    SerialWorker* retries = nullptr;
    std::chrono::steady_clock::time_point due;
    {
        std::lock_guard lock(mutex_);
        if (retryPlanned_ || closing_) {
            return;
        }
        retryPlanned_ = true;
        retries = retries_.get();
        due = std::chrono::steady_clock::now() + nextRetry_;
        // From 250 ms the default waits grow to 500, 1000, 2000 and 4000 ms and stay there until
        // troubleOver() sets the first one again.
        nextRetry_ = std::min(nextRetry_ * 2, timing_.longestRetry);
    }
    // The wait runs outside the runtime's workers, so a headless frame does not wait for it.
    retries->submit([this, retries, due] {
        const bool stopping = retries->waitUntilStopping(due);
        bool retry = false;
        {
            std::lock_guard lock(mutex_);
            retryPlanned_ = false;
            // A program without threads cannot wait: its next flush tries again.
            retry = !stopping && !closing_ && !attemptQueued_ &&
                    std::chrono::steady_clock::now() >= due;
            attemptQueued_ = attemptQueued_ || retry;
        }
        if (retry) {
            worker_.submit([this] { attempt(timing_.lockWait); });
        }
    });
}

void SqliteStorage::report(std::string_view line) {
    context_.log(line);
}

void SqliteStorage::reportLater(std::string line) {
    // The delivery holds its own copy of the log and not `this`, so it can still run after the
    // storage is gone.
    context_.deliveries.push([log = context_.log, line = std::move(line)] { log(line); });
}

} // namespace platform
