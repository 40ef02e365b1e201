#pragma once

#include "platform/MainThread.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Tasks handed over from any thread, run on the main thread by its loop.
class TaskQueue : public MainThread {
public:
    using Task = std::function<void()>;

    void push(Task task);
    void post(Task task) override { push(std::move(task)); }
    // Every task queued so far, in order; those pushed meanwhile wait for the next call. The
    // loop asks at every turn, mostly of an empty queue: that costs no allocation.
    std::vector<Task> takeAll();
    bool empty() const;
    // Sleeps until a task is queued or `deadline` comes; true when a task is waiting. A loop
    // that sleeps between its frames here wakes for every push at once.
    bool waitUntil(std::chrono::steady_clock::time_point deadline);

private:
    mutable std::mutex mutex_;
    std::condition_variable pushed_;
    std::vector<Task> tasks_;
};

} // namespace platform
