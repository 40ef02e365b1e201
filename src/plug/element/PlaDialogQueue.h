#pragma once

#include "plug/element/PlaDialog.h"

#include <deque>
#include <memory>
#include <utility>

// The dialogs of the application, one at a time: a dialog asked for while another is on screen
// waits for it to be answered, then shows, in the order asked.
class PlaDialogQueue {
public:
    // Shows the dialog now, or once those before it are answered; `chosen` receives the index
    // of the button chosen, in a delivery of its own after the dialog is gone.
    static void show(PlaDialog::Content content, PlaDialog::Chosen chosen = {});
    // The dialog on screen, or null.
    static PlaDialog* shown() { return shown_.get(); }
    // How many wait behind it.
    static std::size_t waiting() { return waiting_.size(); }

    // Forgets every dialog, shown or waiting (a registered static reset).
    static void reset();

private:
    static void showNext();

    static inline std::unique_ptr<PlaDialog> shown_;
    static inline std::deque<std::pair<PlaDialog::Content, PlaDialog::Chosen>> waiting_;
};
