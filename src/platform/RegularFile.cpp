#include "platform/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

std::string systemReason(int error) {
    return std::generic_category().message(error);
}

// What stands at a path that is not a regular file.
std::string notAFile(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "it is a folder, not a file";
    }
    if (S_ISFIFO(mode)) {
        return "it is a pipe, not a file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device, not a file";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket, not a file";
    }
    return "it is not a regular file";
}

std::string tooLarge(std::size_t limit) {
    return "it is larger than " + std::to_string(limit >> 20) + " MiB, the most a file may hold";
}

} // namespace

std::optional<RegularFile> RegularFile::open(const std::string& location, std::string& error,
                                             std::size_t limit) {
    // Without O_NONBLOCK, opening a pipe waits for a writer, for ever when none comes.
    const int descriptor = ::open(location.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        error = systemReason(errno);
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        error = systemReason(errno);
    } else if (!S_ISREG(status.st_mode)) {
        error = notAFile(status.st_mode);
    } else if (static_cast<unsigned long long>(status.st_size) > limit) {
        error = tooLarge(limit);
    } else {
        return RegularFile(descriptor, static_cast<std::size_t>(status.st_size), limit);
    }
    ::close(descriptor);
    return std::nullopt;
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : descriptor_(other.descriptor_), size_(other.size_), limit_(other.limit_),
      readSoFar_(other.readSoFar_) {
    other.descriptor_ = -1;
}

RegularFile::~RegularFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

std::optional<std::size_t> RegularFile::read(char* into, std::size_t count, std::string& error) {
    for (;;) {
        const ssize_t got = ::read(descriptor_, into, count);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = systemReason(errno);
            return std::nullopt;
        }
        readSoFar_ += static_cast<std::size_t>(got);
        // A file that grows while it is read is read up to the limit.
        if (readSoFar_ > limit_) {
            error = tooLarge(limit_);
            return std::nullopt;
        }
        return static_cast<std::size_t>(got);
    }
}

std::optional<std::string> RegularFile::readAll(std::string& error) {
    std::string contents(size_ > readSoFar_ ? size_ - readSoFar_ : 0, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == contents.size()) {
            // Room to learn whether the file grew since it was opened.
            contents.resize(filled + 4096);
        }
        const std::optional<std::size_t> got =
            read(contents.data() + filled, contents.size() - filled, error);
        if (!got) {
            return std::nullopt;
        }
        if (*got == 0) {
            contents.resize(filled);
            return contents;
        }
        filled += *got;
    }
}

} // namespace platform
