/*
 * Encodes and writes each card on the worker, then posts the log line and the caller's callback to
 * the main thread.
 */
#include "platform/FolderCards.h"

#include <ctime>
#include <memory>

namespace platform {

void FolderCards::save(display::PixelBuffer pixels, Done done) {
    // Shared, so that copies of the task copy a pointer rather than the pixels.
    auto held = std::make_shared<display::PixelBuffer>(std::move(pixels));
    // Named after the moment it was asked for.
    const std::time_t now = std::time(nullptr);
    std::tm moment{};
    localtime_r(&now, &moment);
    worker_.submit([this, held, moment, done = std::move(done)] {
        CardOutcome outcome =
            writeCardFile(parts_.folder, moment, [&](const std::string& file, std::string& error) {
                return parts_.encode(file, *held, error);
            });
        // Captures copies of the log and the outcome, not `this`, so it can run after the object
        // is gone.
        parts_.deliveries.post([log = parts_.log, done, outcome] {
            if (outcome.written) {
                log("zibbo: card written to " + outcome.path);
            } else {
                log("zibbo: cannot write a card in the folder '" + outcome.folder +
                    "': " + outcome.error);
            }
            done(outcome);
        });
    });
}

} // namespace platform
