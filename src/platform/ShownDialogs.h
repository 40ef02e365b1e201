#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A dialog as the runtime, a run script and the tests see it.
struct DialogRecord {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;

    bool operator==(const DialogRecord&) const = default;
};

// The dialogs that the framework draws in the window, as the runtime sees them: each one shown
// is told here, and the answers of a run script or a test reach the one on screen through here.
// An answer given while none is on screen is kept for the next one shown, and reaches it as a
// delivery of its own, never inside the call that showed it.
class ShownDialogs {
public:
    using Post = std::function<void(std::function<void()> task)>;
    using Log = std::function<void(std::string_view line)>;
    using Observer = std::function<void(const DialogRecord& record)>;
    // Chooses button `index` of the dialog on screen; false when it has no such button.
    using Answer = std::function<bool(int index)>;

    // `shownCall` hears every dialog shown (a headless run logs it; the tests keep it).
    ShownDialogs(Post post, Log log, Observer shownCall = {})
        : post_(std::move(post)), log_(std::move(log)), shownCall_(std::move(shownCall)) {}

    // A dialog is now on screen; `answer` chooses one of its buttons.
    void shown(DialogRecord record, Answer answer);
    // The dialog on screen is gone.
    void closed();
    // The dialog on screen gets button `index`; with none on screen, the next one shown gets
    // it. An index that names no button of the dialog on screen is reported and leaves it
    // there; false then.
    bool answer(int index);
    bool showing() const { return static_cast<bool>(answer_); }

    // An observer that writes each dialog shown on `log`: its title, message and buttons.
    static Observer logging(Log log);

private:
    Post post_;
    Log log_;
    Observer shownCall_;
    DialogRecord record_;
    Answer answer_;
    // Counts the dialogs shown.
    unsigned long serial_ = 0;
    std::deque<int> keptAnswers_;
};

} // namespace platform
