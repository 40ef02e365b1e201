#pragma once

#include <mutex>
#include <vector>

namespace platform {

class SerialWorker;

// The serial workers of one runtime. A headless frame waits for all of them, so work asked
// during a frame (reads, decodes, probes, sound loads) is answered before the next one.
class WorkerGroup {
public:
    void add(SerialWorker& worker);
    void remove(SerialWorker& worker);
    // Blocks until every worker of the group is idle.
    void waitIdle();

private:
    std::mutex mutex_;
    std::vector<SerialWorker*> workers_;
};

} // namespace platform
