#include "platform/EndOnSignals.h"
#include "platform/FolderCards.h"
#include "platform/curl/CurlNetwork.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/SdlBackends.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sqlite/SqliteStorage.h"

#include <SDL.h>

namespace platform {

std::unique_ptr<RuntimeNetwork> makeNetwork(const BackendContext& context) {
    return std::make_unique<CurlNetwork>(context);
}

std::unique_ptr<Storage> makeStorage(const BackendContext& context, std::string file) {
    return std::make_unique<SqliteStorage>(context, std::move(file));
}

std::unique_ptr<Clipboard> makeClipboard(const BackendContext& context) {
    return std::make_unique<SdlClipboard>(context);
}

std::unique_ptr<Cards> makeCards(const BackendContext& context) {
    return std::make_unique<FolderCards>(
        FolderCards::Parts{context.options.cardsFolder,
                           [](const std::string& file, const display::PixelBuffer& pixels,
                              std::string& error) { return writePng(file, pixels, error); },
                           context.deliveries, context.log, &context.workers});
}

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

} // namespace platform
