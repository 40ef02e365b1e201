/*
 * Pairs dialogs with answers, whichever come first: dialogs wait in one queue, early answers in
 * another. Each answer passes through answerFirstWaiting, which checks the index, posts the
 * dialog's call and takes the dialog off the queue.
 */
#include "platform/DialogRecorder.h"

namespace platform {

namespace {
std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}
} // namespace

void DialogRecorder::show(DialogRecord record, Answer answer) {
    std::string line = "zibbo: dialog " + quoted(record.title) + " " + quoted(record.message);
    for (const std::string& button : record.buttons) {
        line += " [" + button + "]";
    }
    log_(line);
    shown_.push_back(record);
    waiting_.push_back({std::move(record), std::move(answer)});
    // A kept answer is used up even when it fits no button. With 5 and 0 kept, a dialog of two
    // buttons reports the 5, stays waiting, and is then answered by the 0.
    while (!keptAnswers_.empty() && !waiting_.empty()) {
        const int index = keptAnswers_.front();
        keptAnswers_.pop_front();
        answerFirstWaiting(index);
    }
}

bool DialogRecorder::answer(int index) {
    if (waiting_.empty()) {
        keptAnswers_.push_back(index);
        return true;
    }
    return answerFirstWaiting(index);
}

// Callers make sure that a dialog is waiting, as front needs one.
bool DialogRecorder::answerFirstWaiting(int index) {
    Waiting& first = waiting_.front();
    // The sign is tested first, since a negative index would turn into a huge size.
    if (index < 0 || static_cast<std::size_t>(index) >= first.record.buttons.size()) {
        log_("zibbo: answer " + std::to_string(index) + " names no button of the dialog " +
             quoted(first.record.title));
        return false;
    }
    post_([answer = std::move(first.answer), index] { answer(index); });
    waiting_.pop_front();
    return true;
}

void DialogRecorder::answerWaitingWithFirst() {
    while (!waiting_.empty()) {
        const DialogRecord& record = waiting_.front().record;
        log_("zibbo: dialog " + quoted(record.title) + " left unanswered, answered with " +
             (record.buttons.empty() ? std::string("its first button")
                                     : quoted(record.buttons.front())));
        if (!answerFirstWaiting(0)) {
            // Without this the loop would never end.
            waiting_.pop_front(); // a dialog without buttons has nothing to answer
        }
    }
}

} // namespace platform
