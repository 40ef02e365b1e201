#include "platform/sdl/SdlDialogs.h"

#include "platform/EndOnSignals.h"

#include <SDL.h>

namespace platform {

namespace {
// Shows the box and waits for it to close; the index chosen, or `closeIndex` when the box was
// closed without a button or could not be shown.
int runMessageBox(SDL_Window* window, const std::string& title, const std::string& message,
                  const std::vector<std::string>& labels, int closeIndex,
                  const std::function<void(std::string_view)>& log) {
    std::vector<SDL_MessageBoxButtonData> buttons(labels.size());
    for (std::size_t index = 0; index < labels.size(); ++index) {
        Uint32 flags = 0;
        if (index == 0) {
            flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        }
        if (static_cast<int>(index) == closeIndex) {
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        }
        buttons[index] = {flags, static_cast<int>(index), labels[index].c_str()};
    }
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                 window,
                                 title.c_str(),
                                 message.c_str(),
                                 static_cast<int>(buttons.size()),
                                 buttons.data(),
                                 nullptr};
    int chosen = -1;
    const EndOnSignals ending; // the box's own loop would hold the quit event back
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        log(std::string("zibbo: cannot show the message box: ") + SDL_GetError());
        return closeIndex;
    }
    return chosen >= 0 && chosen < static_cast<int>(labels.size()) ? chosen : closeIndex;
}
} // namespace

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
    deliveries.push([&deliveries, log = context_.log, window = window_, title, message, buttons,
                     closeIndex, choice = std::move(choice)]() mutable {
        const int chosen = runMessageBox(window, title, message, buttons, closeIndex, log);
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
