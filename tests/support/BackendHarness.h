#pragma once

#include "platform/BackendContext.h"

#include <string>
#include <string_view>
#include <vector>

// What a real capability backend is made with, for tests that make one on its own: options,
// delivery queue, worker group, and the log lines it wrote.
struct BackendHarness {
    platform::ProgramOptions options;
    platform::TaskQueue deliveries;
    platform::WorkerGroup workers;
    std::vector<std::string> logLines;

    platform::BackendContext context() {
        return {options, deliveries, workers,
                [this](std::string_view line) { logLines.emplace_back(line); }};
    }
};
