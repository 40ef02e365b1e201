#pragma once

#include "platform/BackendContext.h"
#include "platform/Cards.h"
#include "platform/Clipboard.h"
#include "platform/RuntimeNetwork.h"
#include "platform/Storage.h"

#include <memory>
#include <string>

namespace platform {

// The capabilities of the SDL runtime whose backend depends on where the program runs: on a
// desktop, libcurl, SQLite in a file and SDL's clipboard (DesktopBackends.cpp); in a
// browser page, the browser's own (platform/web). A program links one of the two.

std::unique_ptr<RuntimeNetwork> makeNetwork(const BackendContext& context);
// The storage in `file`; an empty name means there is no place for it.
std::unique_ptr<Storage> makeStorage(const BackendContext& context, std::string file);
std::unique_ptr<Clipboard> makeClipboard(const BackendContext& context);
// The cards, in the options' folder of cards where there is a file system of the user's.
std::unique_ptr<Cards> makeCards(const BackendContext& context);

} // namespace platform
