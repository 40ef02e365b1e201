/*
 * Keeps plain pointers to workers it does not own, under a mutex, and waits for them one after
 * another.
 */
#include "platform/WorkerGroup.h"

#include "platform/SerialWorker.h"

#include <algorithm>

namespace platform {

void WorkerGroup::add(SerialWorker& worker) {
    std::lock_guard lock(mutex_);
    workers_.push_back(&worker);
}

void WorkerGroup::remove(SerialWorker& worker) {
    std::lock_guard lock(mutex_);
    std::erase(workers_, &worker);
}

void WorkerGroup::waitIdle() {
    std::vector<SerialWorker*> workers;
    {
        std::lock_guard lock(mutex_);
        // Waiting on a copy leaves the mutex free for add and remove meanwhile.
        workers = workers_;
    }
    for (SerialWorker* worker : workers) {
        worker->waitIdle();
    }
}

} // namespace platform
