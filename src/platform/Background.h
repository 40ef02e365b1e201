#pragma once

#include "platform/SerialWorker.h"

#include <functional>
#include <utility>

namespace platform {

class WorkerGroup;

// Work that needs nothing of the main thread (parsing a text read ahead, say), run away from
// it in the order handed over. The work hands its result back itself, as a value that the main
// thread waits for when it needs it, so that what the main thread does never depends on when
// the work ends. In a runtime whose workers a headless frame waits for, it joins them.
class Background {
public:
    explicit Background(WorkerGroup* workers = nullptr) : worker_(workers) {}

    // Work not started when the runtime goes is dropped.
    void run(std::function<void()> work) { worker_.submit(std::move(work)); }

private:
    SerialWorker worker_;
};

} // namespace platform
