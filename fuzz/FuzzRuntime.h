#pragma once

#include "support/TestRuntime.h"

#include <cstdint>
#include <string_view>

// The test runtime the targets install once, so that the framework's reports have a log to
// go to; the log is emptied after every input so that a long run keeps its memory flat.
inline TestRuntime& fuzzRuntime() {
    static TestRuntime runtime;
    runtime.clearLog();
    return runtime;
}

inline std::string_view fuzzText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut in two at its first zero byte (the second part empty when there is none).
inline std::pair<std::string_view, std::string_view> fuzzHalves(std::string_view text) {
    const std::size_t cut = text.find('\0');
    if (cut == std::string_view::npos) {
        return {text, {}};
    }
    return {text.substr(0, cut), text.substr(cut + 1)};
}
