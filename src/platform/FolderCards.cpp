#include "platform/FolderCards.h"

#include <ctime>

namespace platform {

CardOutcome FolderCards::save(const display::PixelBuffer& pixels) {
    const std::time_t now = std::time(nullptr);
    std::tm moment{};
    localtime_r(&now, &moment);
    CardOutcome outcome =
        writeCardFile(folder_, moment, [&](const std::string& file, std::string& error) {
            return encode_(file, pixels, error);
        });
    if (outcome.written) {
        log_("zibbo: card written to " + outcome.path);
    } else {
        log_("zibbo: cannot write a card in the folder '" + outcome.folder + "': " + outcome.error);
    }
    return outcome;
}

} // namespace platform
