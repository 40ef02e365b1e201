#pragma once

#include "platform/ShownDialogs.h"

#include <vector>

// The test runtime's view of the dialogs drawn in the window: every one shown is kept, and the
// test answers the one on screen as a run script does.
class TestDialogs : public platform::ShownDialogs {
public:
    TestDialogs(Post post, Log log)
        : ShownDialogs(std::move(post), std::move(log),
                       [this](const platform::DialogRecord& record) { shown_.push_back(record); }) {
    }

    using ShownDialogs::shown;
    // Every dialog shown, in order.
    const std::vector<platform::DialogRecord>& shown() const { return shown_; }

private:
    std::vector<platform::DialogRecord> shown_;
};
