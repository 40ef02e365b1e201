#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

// The calls that receive the outcome of an asynchronous file read, always on the main thread
// and never inside the call that asked.
struct FileReadCalls {
    std::function<void(std::size_t bytesLoaded, std::size_t bytesTotal)> progress;
    std::function<void(std::string contents)> complete;
    std::function<void(std::string message)> error;
};

// Files under the data root (a path with a query part names the file without it), read
// asynchronously: progress after each chunk, then completion or an error.
class Files {
public:
    virtual ~Files() = default;

    // A text file: data, texts, descriptions.
    virtual void readText(const std::string& path, FileReadCalls calls) = 0;
    // A file's bytes as they stand: pictures and other binary files.
    virtual void readBytes(const std::string& path, FileReadCalls calls) = 0;
};

} // namespace platform
