#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A dialog as headless runs and tests see it.
struct DialogRecord {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;

    bool operator==(const DialogRecord&) const = default;
};

// Dialogs that nobody sees: each is recorded and logged, then answered by a run script or a
// test; those still waiting at the end of a frame are answered with their first button. An
// answer runs as a delivery of its own, never inside the call that made it.
class DialogRecorder {
public:
    using Post = std::function<void(std::function<void()> task)>;
    using Log = std::function<void(std::string_view line)>;
    using Answer = std::function<void(int index)>;

    DialogRecorder(Post post, Log log) : post_(std::move(post)), log_(std::move(log)) {}

    void show(DialogRecord record, Answer answer);
    // Answers the oldest dialog waiting with button `index`; with none waiting, the answer is
    // kept for the next dialog shown. An index that names no button of its dialog is reported
    // and leaves the dialog waiting; false then.
    bool answer(int index);
    // Answers every dialog still waiting with its first button, each logged.
    void answerWaitingWithFirst();

    // Every dialog shown, in order.
    const std::vector<DialogRecord>& shown() const { return shown_; }
    std::size_t waitingCount() const { return waiting_.size(); }

private:
    struct Waiting {
        DialogRecord record;
        Answer answer;
    };
    bool answerFirstWaiting(int index);

    Post post_;
    Log log_;
    std::vector<DialogRecord> shown_;
    std::deque<Waiting> waiting_;
    std::deque<int> keptAnswers_;
};

} // namespace platform
