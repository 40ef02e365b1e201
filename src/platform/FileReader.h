#pragma once

#include "platform/Files.h"
#include "platform/SerialWorker.h"
#include "platform/TaskQueue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace platform {

// Reads files, as text or bytes alike, on a serial worker, in the order asked; the worker joins
// `workers`, so a headless frame waits for the reads asked before it. Every outcome (progress after
// each chunk, then completion or error) becomes a task on `deliveries` for the main thread,
// so none runs inside the call that asked. The calls themselves never leave the main thread.
class FileReader : public Files {
public:
    static constexpr std::size_t DEFAULT_CHUNK_SIZE = 64 * 1024;

    FileReader(std::string dataRoot, TaskQueue& deliveries,
               std::size_t chunkSize = DEFAULT_CHUNK_SIZE, WorkerGroup* workers = nullptr);
    // Stops the worker after the file it is reading; outcomes not yet run, those already
    // queued included, are dropped.

    // Main thread only; a file reads the same as text or as bytes.
    void read(const std::string& path, FileReadCalls calls);
    void readText(const std::string& path, FileReadCalls calls) override {
        read(path, std::move(calls));
    }
    void readBytes(const std::string& path, FileReadCalls calls) override {
        read(path, std::move(calls));
    }
    // Blocks until every read asked so far has queued all its outcomes.
    void waitIdle();

private:
    struct Request {
        std::uint64_t id;
        std::string path;
    };

    void readFile(const Request& request);
    // Queues one outcome of read `id`; `last` ends the read.
    void queue(std::uint64_t id, bool last, std::function<void(FileReadCalls&)> outcome);
    void queueError(std::uint64_t id, std::string message);

    const std::string dataRoot_;
    TaskQueue& deliveries_;
    const std::size_t chunkSize_;

    using CallMap = std::unordered_map<std::uint64_t, FileReadCalls>;
    // Main thread only. Queued outcomes hold it weakly: they may run after the reader is gone.
    const std::shared_ptr<CallMap> calls_ = std::make_shared<CallMap>();
    std::uint64_t nextId_ = 1;

    // Last: it stops before the members its tasks use go.
    SerialWorker worker_;
};

} // namespace platform
