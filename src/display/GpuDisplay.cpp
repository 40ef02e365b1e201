#include "display/GpuDisplay.h"

#include <algorithm>

namespace display {

GpuDisplay::ContextLostId GpuDisplay::addContextLostCall(ContextLostCall call) {
    contextLostCalls_.emplace_back(nextContextLostId_, std::move(call));
    return nextContextLostId_++;
}

void GpuDisplay::removeContextLostCall(ContextLostId id) {
    std::erase_if(contextLostCalls_, [id](const auto& entry) { return entry.first == id; });
}

void GpuDisplay::notifyContextLost() {
    // A call may add or remove calls: walk a copy.
    const auto calls = contextLostCalls_;
    for (const auto& [id, call] : calls) {
        call();
    }
}

} // namespace display
