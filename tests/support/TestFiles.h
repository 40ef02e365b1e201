#pragma once

#include "platform/Files.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The test runtime's files: reads wait until the test releases them, answered from an
// in-memory file set, else from a folder on disk; each read remembers whether it asked for
// text or bytes.
class TestFiles : public platform::Files {
public:
    using Deliver = std::function<void(const std::function<void()>& delivery)>;
    enum class Kind { Text, Bytes };

    // Outcomes go through `deliver`.
    explicit TestFiles(Deliver deliver) : deliver_(std::move(deliver)) {}

    void readText(const std::string& path, platform::FileReadCalls calls) override;
    void readBytes(const std::string& path, platform::FileReadCalls calls) override;

    // Files the reads find (a query part of a read's path is not part of its name).
    void add(const std::string& path, std::string contents);
    // Paths with no file added are answered from this folder on disk.
    void setDataRoot(std::string folder) { dataRoot_ = std::move(folder); }
    // The file a read of `path` finds, if any.
    std::optional<std::string> contents(const std::string& path) const;

    // Pending reads, in the order they were asked for, and how they asked.
    std::vector<std::string> pending() const;
    std::vector<Kind> pendingKinds() const;
    // Answers the first pending read of `path`: progress, then completion, or an error when
    // there is no such file. False when no such read is pending.
    bool release(const std::string& path);
    // The same for the last pending read of `path`: a file read twice, answered newest first.
    bool releaseLatest(const std::string& path);
    // Answers the oldest pending read; false when none is.
    bool releaseFirst();

private:
    struct PendingRead {
        std::string path;
        Kind kind;
        platform::FileReadCalls calls;
    };

    // Answers `pending` and forgets it; true.
    bool answer(std::deque<PendingRead>::iterator pending);

    Deliver deliver_;
    std::map<std::string, std::string> files_;
    std::string dataRoot_;
    std::deque<PendingRead> reads_;
};
