/*
 * Queues each read with its calls until a test releases it; the contents are looked up only at
 * that moment. A file added after the read was asked for, but before its release, is therefore
 * still found. The release functions differ only in which queue entry they choose; answer()
 * removes it and passes the outcome through deliver_.
 */
#include "support/TestFiles.h"

#include "platform/DataPath.h"

#include <algorithm>
#include <fstream>
#include <iterator>

void TestFiles::readText(const std::string& path, platform::FileReadCalls calls) {
    reads_.push_back({path, Kind::Text, std::move(calls)});
}

void TestFiles::readBytes(const std::string& path, platform::FileReadCalls calls) {
    reads_.push_back({path, Kind::Bytes, std::move(calls)});
}

void TestFiles::add(const std::string& path, std::string contents) {
    files_[path] = std::move(contents);
}

// Memory wins over disk. The query is cut off for the lookup only, so "a.png?v=2" finds "a.png",
// while add() keeps its path as given: add files without a query.
std::optional<std::string> TestFiles::contents(const std::string& path) const {
    auto file = files_.find(std::string(platform::withoutQuery(path)));
    if (file != files_.end()) {
        return file->second;
    }
    if (dataRoot_.empty()) {
        return std::nullopt;
    }
    const std::optional<std::string> onDisk = platform::resolveDataPath(dataRoot_, path);
    if (!onDisk) {
        return std::nullopt;
    }
    // Read in one go, at its size: the application's start reads pictures of a megabyte through
    // here, on the thread whose time the start benchmark measures.
    std::ifstream stream(*onDisk, std::ios::binary | std::ios::ate);
    if (!stream) {
        return std::nullopt;
    }
    // The stream was opened at its end, so its position is the file's size. An empty file gives an
    // empty string, not nullopt.
    std::string bytes(static_cast<std::size_t>(stream.tellg()), '\0');
    stream.seekg(0);
    if (!stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        return std::nullopt;
    }
    return bytes;
}

std::vector<std::string> TestFiles::pending() const {
    std::vector<std::string> paths;
    for (const PendingRead& read : reads_) {
        paths.push_back(read.path);
    }
    return paths;
}

std::vector<TestFiles::Kind> TestFiles::pendingKinds() const {
    std::vector<Kind> kinds;
    for (const PendingRead& read : reads_) {
        kinds.push_back(read.kind);
    }
    return kinds;
}

bool TestFiles::releaseFirst() {
    // The first read with the front's path is the front itself.
    return !reads_.empty() && release(reads_.front().path);
}

bool TestFiles::release(const std::string& path) {
    auto found = std::find_if(reads_.begin(), reads_.end(),
                              [&](const PendingRead& read) { return read.path == path; });
    return found != reads_.end() && answer(found);
}

bool TestFiles::releaseLatest(const std::string& path) {
    auto found = std::find_if(reads_.rbegin(), reads_.rend(),
                              [&](const PendingRead& read) { return read.path == path; });
    // The base of a reverse iterator lies one past its element, so one step back reaches the read
    // that was found.
    return found != reads_.rend() && answer(std::prev(found.base()));
}

bool TestFiles::answer(std::deque<PendingRead>::iterator pending) {
    // Taken out of the queue before any call runs: a callback may ask for or release other reads,
    // which would invalidate `pending`.
    PendingRead read = std::move(*pending);
    reads_.erase(pending);
    std::optional<std::string> file = contents(read.path);
    if (!file) {
        if (read.calls.error) {
            deliver_([&] { read.calls.error("cannot read " + read.path); });
        }
        // True says that a read was answered, even with an error.
        return true;
    }
    // Kept apart because the completion moves the contents away.
    const std::size_t size = file->size();
    if (read.calls.progress) {
        deliver_([&] { read.calls.progress(size, size); });
    }
    if (read.calls.complete) {
        deliver_([&] { read.calls.complete(std::move(*file)); });
    }
    return true;
}
