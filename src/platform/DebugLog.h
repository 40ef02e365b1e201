#pragma once

#include <string_view>

namespace platform {

// The debug log: lines of text, traces and error reports among them.
class DebugLog {
public:
    virtual ~DebugLog() = default;

    // One line, without its end of line.
    virtual void write(std::string_view line) = 0;
};

} // namespace platform
