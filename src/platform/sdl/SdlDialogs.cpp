/*
 * Shows dialogs as message boxes, or hands them to a recorder when headless. The constructor
 * settles which, and showBox(), answer() and endOfFrame() go by whether recorder_ holds a value.
 * With a window, one delivery runs the box and a second passes the chosen index on.
 */
#include "platform/sdl/SdlDialogs.h"

#include "platform/sdl/SdlBackends.h"

namespace platform {

SdlDialogs::SdlDialogs(const BackendContext& context, OpenAddress openAddress, SDL_Window* window)
    : MessageBoxDialogs(std::move(openAddress)), context_(context), window_(window) {
    if (context_.options.headless) {
        recorder_.emplace([this](std::function<void()> task) { context_.deliveries.push(task); },
                          context_.log);
    }
}

void SdlDialogs::showBox(const std::string& title, const std::string& message,
                         const std::vector<std::string>& buttons, int closeIndex,
                         AlertChoice choice) {
    if (recorder_) {
        recorder_->show({title, message, buttons}, std::move(choice));
        return;
    }
    // The box opens in a delivery of its own, not inside the call that asked for it.
    TaskQueue& deliveries = context_.deliveries;
    // Captures copies and the queue rather than this, so the delivery does not touch the dialogs
    // object.
    deliveries.push([&deliveries, log = context_.log, window = window_, title, message, buttons,
                     closeIndex, choice = std::move(choice)]() mutable {
        const int chosen = runMessageBox(window, title, message, buttons, closeIndex, log);
        // Queued again so that the choice runs after the box's own delivery has finished.
        deliveries.push([choice = std::move(choice), chosen] { choice(chosen); });
    });
}

void SdlDialogs::answer(int index) {
    if (recorder_) {
        recorder_->answer(index);
    } else {
        context_.log("zibbo: answer " + std::to_string(index) +
                     " ignored: the boxes of a window are answered by the user");
    }
}

void SdlDialogs::endOfFrame() {
    if (recorder_) {
        recorder_->answerWaitingWithFirst();
    }
}

} // namespace platform
