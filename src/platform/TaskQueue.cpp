/*
 * Passes tasks between threads through one vector under a mutex: push wakes a sleeper in
 * waitUntil, which leaves the tasks in place for takeAll.
 */
#include "platform/TaskQueue.h"

#include <utility>

namespace platform {

void TaskQueue::push(Task task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    pushed_.notify_one();
}

std::vector<TaskQueue::Task> TaskQueue::takeAll() {
    std::lock_guard lock(mutex_);
    // The tasks leave under the lock but run outside it, so they can push more.
    return std::exchange(tasks_, {});
}

bool TaskQueue::empty() const {
    std::lock_guard lock(mutex_);
    return tasks_.empty();
}

bool TaskQueue::waitUntil(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    return pushed_.wait_until(lock, deadline, [this] { return !tasks_.empty(); });
}

} // namespace platform
