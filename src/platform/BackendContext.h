#pragma once

#include "platform/ProgramOptions.h"
#include "platform/TaskQueue.h"
#include "platform/WorkerGroup.h"

#include <functional>
#include <string_view>

namespace platform {

// What every capability backend of the real runtime is made with: the program's options, the
// queue that carries results to the main thread, the workers a headless frame waits on, and
// the debug log.
struct BackendContext {
    const ProgramOptions& options;
    TaskQueue& deliveries;
    WorkerGroup& workers;
    std::function<void(std::string_view line)> log;
};

} // namespace platform
