/*
 * Reads files in chunks on a worker thread and hands every outcome to the main thread as a task.
 * Each read gets an id; its callbacks stay in a map that the queued tasks look up, while the
 * worker carries only the id and the path. Progress tasks leave the callbacks in the map, and the
 * completion or error takes them out, so a read ends once.
 */
#include "platform/FileReader.h"

#include "platform/DataPath.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace platform {

namespace {
std::string readFailure(const std::string& path, const std::string& why) {
    return "cannot read '" + path + "': " + why;
}
} // namespace

FileReader::FileReader(std::string dataRoot, TaskQueue& deliveries, std::size_t chunkSize,
                       WorkerGroup* workers)
    : dataRoot_(std::move(dataRoot)), deliveries_(deliveries),
      chunkSize_(chunkSize > 0 ? chunkSize : DEFAULT_CHUNK_SIZE), worker_(workers) {}

void FileReader::read(const std::string& path, FileReadCalls calls) {
    const std::uint64_t id = nextId_++;
    calls_->emplace(id, std::move(calls));
    // Refused before the worker sees it, which lets readFile() dereference the resolved path
    // without a check. The error still arrives as a queued task.
    if (!resolveDataPath(dataRoot_, path)) {
        queueError(id, "refused to read '" + path + "': the path leads out of the data root");
        return;
    }
    worker_.submit([this, request = Request{id, path}] { readFile(request); });
}

void FileReader::waitIdle() {
    worker_.waitIdle();
}

void FileReader::readFile(const Request& request) {
    const std::string location = *resolveDataPath(dataRoot_, request.path);
    const std::string& path = request.path;
    std::string why;
    std::optional<RegularFile> file = RegularFile::open(location, why);
    if (!file) {
        queueError(request.id, readFailure(path, why));
        return;
    }
    const std::size_t total = file->size();
    std::string contents;
    // At its size at once: growing by doubling would hold the old bytes and twice as many new
    // ones at the last step, a megabyte and a half for the background.
    contents.reserve(total);
    std::string chunk(chunkSize_, '\0');
    // With chunks of 65536 bytes that fill, a file of 100000 bytes reports 65536 of 100000, then
    // 100000 of 100000, and the next read returns 0 and ends the loop. An empty file completes
    // without any progress.
    for (;;) {
        const std::optional<std::size_t> count = file->read(chunk.data(), chunk.size(), why);
        if (!count) {
            queueError(request.id, readFailure(path, why));
            return;
        }
        if (*count == 0) {
            break;
        }
        contents.append(chunk, 0, *count);
        // A file that grew since its size was taken reports what it has.
        const std::size_t loaded = contents.size();
        const std::size_t reported = std::max(total, loaded);
        queue(request.id, false, [loaded, reported](FileReadCalls& calls) {
            if (calls.progress) {
                calls.progress(loaded, reported);
            }
        });
    }

    queue(request.id, true, [contents = std::move(contents)](FileReadCalls& calls) mutable {
        if (calls.complete) {
            calls.complete(std::move(contents));
        }
    });
}

void FileReader::queueError(std::uint64_t id, std::string message) {
    queue(id, true, [message = std::move(message)](FileReadCalls& calls) {
        if (calls.error) {
            calls.error(message);
        }
    });
}

// Called from both threads, so it only copies a weak pointer to the map and leaves the lookup to
// the task.
void FileReader::queue(std::uint64_t id, bool last, std::function<void(FileReadCalls&)> outcome) {
    deliveries_.push(
        [held = std::weak_ptr<CallMap>(calls_), id, last, outcome = std::move(outcome)] {
            // The lock keeps the map alive through the callback, even one that destroys the
            // reader.
            const std::shared_ptr<CallMap> calls = held.lock();
            if (!calls) {
                return; // the reader is gone
            }
            auto found = calls->find(id);
            if (found == calls->end()) {
                return;
            }
            if (!last) {
                // Called in place: a callback that starts another read may grow the map, but
                // unordered_map keeps references to its elements valid.
                outcome(found->second);
                return;
            }
            // The read ends here even when its last call fails.
            FileReadCalls ending = std::move(found->second);
            calls->erase(found);
            outcome(ending);
        });
}

} // namespace platform
