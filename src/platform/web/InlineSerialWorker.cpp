// The serial workers of a program without threads (a browser page built without shared
// memory): a task runs on the main thread as soon as it is handed over, in the order handed
// over. The results still reach the main thread as deliveries of their own, through the
// runtime's queue, so nothing answers inside the call that asked; and a result taken from a
// future is there when it is asked for.

#include "platform/SerialWorker.h"
#include "platform/WorkerGroup.h"

namespace platform {

SerialWorker::SerialWorker(WorkerGroup* group, std::function<void()>) : group_(group) {
    if (group_) {
        group_->add(*this);
    }
}

SerialWorker::~SerialWorker() {
    if (group_) {
        group_->remove(*this);
    }
    stopping_ = true;
}

void SerialWorker::submit(Task task) {
    if (stopping_) {
        return;
    }
    // A task handed over by a task runs after it, as on a thread of its own.
    tasks_.push_back(std::move(task));
    if (busy_) {
        return;
    }
    busy_ = true;
    while (!tasks_.empty() && !stopping_) {
        Task next = std::move(tasks_.front());
        tasks_.pop_front();
        next();
    }
    busy_ = false;
}

void SerialWorker::waitIdle() {}

bool SerialWorker::stopping() const {
    return stopping_;
}

bool SerialWorker::waitUntilStopping(std::chrono::steady_clock::time_point) const {
    return stopping_;
}

} // namespace platform
