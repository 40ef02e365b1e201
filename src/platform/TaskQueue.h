#pragma once

#include "platform/MainThread.h"

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Tasks handed over from any thread, run on the main thread by its loop.
class TaskQueue : public MainThread {
public:
    using Task = std::function<void()>;

    // Called after each push, on the pushing thread, so that a waiting loop wakes up. Set it
    // before any other thread pushes.
    void setWakeCall(std::function<void()> wake) { wake_ = std::move(wake); }

    void push(Task task);
    void post(Task task) override { push(std::move(task)); }
    // Every task queued so far, in order; those pushed meanwhile wait for the next call. The
    // loop asks at every turn, mostly of an empty queue: that costs no allocation.
    std::vector<Task> takeAll();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
    std::function<void()> wake_;
};

} // namespace platform
