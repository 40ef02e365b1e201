/*
 * Hands each answer to the dialog on screen, or queues it until one shows. An empty answer_ means
 * that no dialog is up, and each shown() takes at most one kept answer from the front of the
 * queue.
 */
#include "platform/ShownDialogs.h"

namespace platform {

namespace {
std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}
} // namespace

void ShownDialogs::shown(DialogRecord record, Answer answer) {
    ++serial_;
    record_ = std::move(record);
    answer_ = std::move(answer);
    if (shownCall_) {
        shownCall_(record_);
    }
    if (keptAnswers_.empty()) {
        return;
    }
    const int index = keptAnswers_.front();
    keptAnswers_.pop_front();
    // Meant for this dialog: one gone meanwhile takes it with it.
    post_([this, index, serial = serial_] {
        // showing() catches a dialog closed with none after it, the serial one that was replaced,
        // as when the task holds 4 and serial_ is now 5. Without this test the index would go to
        // the wrong dialog or back into the queue.
        if (serial == serial_ && showing()) {
            this->answer(index);
        }
    });
}

void ShownDialogs::closed() {
    answer_ = {};
}

bool ShownDialogs::answer(int index) {
    if (!answer_) {
        keptAnswers_.push_back(index);
        return true;
    }
    // A copy: the answer closes the dialog, which forgets it.
    const Answer answer = answer_;
    if (answer(index)) {
        return true;
    }
    log_("zibbo: answer " + std::to_string(index) + " names no button of the dialog " +
         quoted(record_.title));
    return false;
}

ShownDialogs::Observer ShownDialogs::logging(Log log) {
    return [log = std::move(log)](const DialogRecord& record) {
        std::string line = "zibbo: dialog " + quoted(record.title) + " " + quoted(record.message);
        for (const std::string& button : record.buttons) {
            line += " [" + button + "]";
        }
        log(line);
    };
}

} // namespace platform
