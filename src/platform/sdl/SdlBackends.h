#pragma once

#include "platform/BackendContext.h"
#include "platform/Cards.h"
#include "platform/Clipboard.h"
#include "platform/RuntimeNetwork.h"
#include "platform/Storage.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;

namespace platform {

// The capabilities of the SDL runtime whose backend depends on where the program runs: on a
// desktop, libcurl, SQLite in a file, SDL's clipboard and message boxes (DesktopBackends.cpp); in a
// browser page, the browser's own (platform/web). A program links one of the two.

std::unique_ptr<RuntimeNetwork> makeNetwork(const BackendContext& context);
// The storage in `file`; an empty name means there is no place for it.
std::unique_ptr<Storage> makeStorage(const BackendContext& context, std::string file);
std::unique_ptr<Clipboard> makeClipboard(const BackendContext& context);
// The cards, in the options' folder of cards where there is a file system of the user's.
std::unique_ptr<Cards> makeCards(const BackendContext& context);
// Shows a message box on `window` (null: on none) with `labels` for buttons and waits for it
// to close; the index chosen, or `closeIndex` when the box was closed without a button or could
// not be shown.
int runMessageBox(SDL_Window* window, const std::string& title, const std::string& message,
                  const std::vector<std::string>& labels, int closeIndex,
                  const std::function<void(std::string_view)>& log);

} // namespace platform
