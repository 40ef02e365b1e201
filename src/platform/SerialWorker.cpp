/*
 * Runs queued tasks one by one on a thread that lives as long as the object. One mutex guards the
 * queue and both flags, and one condition variable signals every change to them, so each waiter
 * tests its own condition again on waking.
 */
#include "platform/SerialWorker.h"

#include "platform/WorkerGroup.h"

namespace platform {

SerialWorker::SerialWorker(WorkerGroup* group, std::function<void()> atThreadEnd)
    : group_(group), thread_([this, atThreadEnd = std::move(atThreadEnd)] {
          work();
          if (atThreadEnd) {
              atThreadEnd();
          }
      }) {
    if (group_) {
        group_->add(*this);
    }
}

SerialWorker::~SerialWorker() {
    if (group_) {
        group_->remove(*this);
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        tasks_.clear();
    }
    // Wakes the worker thread and a task sleeping in waitUntilStopping(), which the join below
    // would otherwise wait out.
    changed_.notify_all();
    thread_.join();
}

void SerialWorker::submit(Task task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    changed_.notify_all();
}

void SerialWorker::waitIdle() {
    std::unique_lock lock(mutex_);
    // The running task has already left the queue, so an empty queue alone does not mean idle.
    changed_.wait(lock, [this] { return stopping_ || (tasks_.empty() && !busy_); });
}

bool SerialWorker::stopping() const {
    std::lock_guard lock(mutex_);
    return stopping_;
}

bool SerialWorker::waitUntilStopping(std::chrono::steady_clock::time_point until) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, until, [this] { return stopping_; });
}

void SerialWorker::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (stopping_) {
            return;
        }
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        busy_ = true;
        // Unlocked while the task runs, so it can itself call submit() or stopping() without
        // deadlock.
        lock.unlock();
        task();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

} // namespace platform
