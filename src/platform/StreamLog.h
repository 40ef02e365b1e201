#pragma once

#include "platform/DebugLog.h"

#include <cstdio>
#include <string>

namespace platform {

// The debug log on the standard error, or in a file of its own; every line reaches it at once.
class StreamLog : public DebugLog {
public:
    StreamLog() = default;
    ~StreamLog() override;
    StreamLog(const StreamLog&) = delete;
    StreamLog& operator=(const StreamLog&) = delete;

    // Writes to `file` from now on, emptied first; false with `error` set when it cannot.
    bool openFile(const std::string& file, std::string& error);

    void write(std::string_view line) override;

private:
    std::FILE* stream_ = stderr;
};

} // namespace platform
