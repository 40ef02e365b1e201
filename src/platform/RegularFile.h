#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// A regular file open for reading. Whatever else stands at a path (a folder, a pipe, a device, a
// socket) is refused at once, without waiting for a writer at the other end of a pipe and
// without reading what a device would give for ever.
class RegularFile {
public:
    // The largest file read: far above the largest of the data set (about a megabyte), far below
    // what would exhaust the memory.
    static constexpr std::size_t MAX_SIZE = std::size_t{64} << 20;

    // The file at `location`, or nothing with `error` saying why, as "<why>": the system's
    // reason, or what stands there instead of a file, or that the file is larger than `limit`.
    static std::optional<RegularFile> open(const std::string& location, std::string& error,
                                           std::size_t limit = MAX_SIZE);

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&&) = delete;
    RegularFile(const RegularFile&) = delete;
    ~RegularFile();

    // Its size when it was opened.
    std::size_t size() const { return size_; }
    // Reads up to `count` bytes into `into`: the count read, 0 at the end; nothing with `error`
    // set when reading fails or the file has grown past the limit since it was opened.
    std::optional<std::size_t> read(char* into, std::size_t count, std::string& error);
    // The whole file from where reading stands.
    std::optional<std::string> readAll(std::string& error);

private:
    RegularFile(int descriptor, std::size_t size, std::size_t limit)
        : descriptor_(descriptor), size_(size), limit_(limit) {}

    int descriptor_;
    std::size_t size_;
    std::size_t limit_;
    std::size_t readSoFar_ = 0;
};

} // namespace platform
