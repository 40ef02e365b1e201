/*
 * Writes log lines to a stream that starts as the standard error; openFile swaps in a file, and
 * whichever file is current gets closed, while the standard error never is.
 */
#include "platform/StreamLog.h"

#include <cerrno>
#include <system_error>

namespace platform {

StreamLog::~StreamLog() {
    if (stream_ != stderr) {
        std::fclose(stream_);
    }
}

bool StreamLog::openFile(const std::string& file, std::string& error) {
    std::FILE* opened = std::fopen(file.c_str(), "w");
    // The new file is opened before the old stream is closed, so a failure leaves logging where it
    // was.
    if (!opened) {
        error = "zibbo: cannot open the log file '" + file +
                "': " + std::generic_category().message(errno);
        return false;
    }
    if (stream_ != stderr) {
        std::fclose(stream_);
    }
    stream_ = opened;
    return true;
}

void StreamLog::write(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fputc('\n', stream_);
    std::fflush(stream_);
}

} // namespace platform
