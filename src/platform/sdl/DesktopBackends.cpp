/*
 * Chooses the implementation behind each platform service: libcurl for the network, SQLite for
 * storage, SDL for the clipboard and a folder of files for cards. Each function builds a new
 * object from the shared context and gives it to the caller, who sees only the interface.
 */
#include "platform/FolderCards.h"
#include "platform/curl/CurlNetwork.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/SdlBackends.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sqlite/SqliteStorage.h"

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
    // The PNG writer goes in as a function, so FolderCards gets its image format from here.
    return std::make_unique<FolderCards>(
        FolderCards::Parts{context.options.cardsFolder,
                           [](const std::string& file, const display::PixelBuffer& pixels,
                              std::string& error) { return writePng(file, pixels, error); },
                           context.deliveries, context.log, &context.workers});
}

} // namespace platform
