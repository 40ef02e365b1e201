#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class WorkerGroup;

// Runs tasks in the order they were handed over, on one thread of its own. A task hands its
// results to the main thread itself (through the runtime's delivery queue). The worker joins
// `group`, whose waitIdle() lets a headless frame wait for every worker of the runtime.
class SerialWorker {
public:
    using Task = std::function<void()>;

    // `atThreadEnd` runs on the worker's thread as it ends (a library's per-thread cleanup).
    explicit SerialWorker(WorkerGroup* group = nullptr, std::function<void()> atThreadEnd = {});
    // Finishes the task that is running; the tasks not started are dropped.
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void submit(Task task);
    // Blocks until every task submitted so far has run.
    void waitIdle();
    // True once the destructor started: long tasks may give up early.
    bool stopping() const;
    // Waits until `until` or until the destructor starts, whichever comes first; true in the
    // second case. A task that waits between steps sleeps through, instead of waking to look.
    bool waitUntilStopping(std::chrono::steady_clock::time_point until) const;

private:
    void work();

    WorkerGroup* group_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<Task> tasks_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace platform
