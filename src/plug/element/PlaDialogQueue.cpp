/*
 * Keeps the application's dialogs in a first-in, first-out queue with at most one shown. Answering
 * the shown dialog destroys it, runs the caller's function and then brings up the next one, all
 * through the same static state.
 */
#include "plug/element/PlaDialogQueue.h"

#include "base/object/StaticReset.h"

namespace {
const StaticReset::Registration forgetsTheDialogs(&PlaDialogQueue::reset);
} // namespace

void PlaDialogQueue::show(PlaDialog::Content content, PlaDialog::Chosen chosen) {
    waiting_.emplace_back(std::move(content), std::move(chosen));
    if (!shown_) {
        showNext();
    }
}

void PlaDialogQueue::showNext() {
    if (waiting_.empty()) {
        return;
    }
    PlaDialog::Content content = std::move(waiting_.front().first);
    PlaDialog::Chosen chosen = std::move(waiting_.front().second);
    waiting_.pop_front();
    shown_ = std::make_unique<PlaDialog>(std::move(content), [chosen](int index) {
        if (!shown_ || shown_->isOpen()) {
            return; // forgotten meanwhile: this choice is of no dialog left
        }
        shown_.reset();
        if (chosen) {
            chosen(index);
        }
        // The caller's function may itself have called show(), which fills shown_ at once; a
        // second showNext() would replace that dialog.
        if (!shown_) {
            showNext();
        }
    });
    shown_->open();
}

void PlaDialogQueue::reset() {
    waiting_.clear();
    shown_.reset();
}
