#include "platform/TaskQueue.h"

#include <utility>

namespace platform {

void TaskQueue::push(Task task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    if (wake_) {
        wake_();
    }
}

std::vector<TaskQueue::Task> TaskQueue::takeAll() {
    std::lock_guard lock(mutex_);
    return std::exchange(tasks_, {});
}

bool TaskQueue::empty() const {
    std::lock_guard lock(mutex_);
    return tasks_.empty();
}

} // namespace platform
