#pragma once

#include "platform/Cards.h"
#include "platform/MainThread.h"
#include "platform/SerialWorker.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Cards written into a folder of the file system, each under the local time it was made, on a
// worker of their own; the file written, or why none could be, goes to the log.
class FolderCards : public Cards {
public:
    // Writes the pixels as a PNG file, or says why it could not.
    using Encode = std::function<bool(const std::string& file, const display::PixelBuffer& pixels,
                                      std::string& error)>;

    struct Parts {
        std::string folder;
        Encode encode;
        // Where the outcomes are handed to the main thread.
        MainThread& deliveries;
        std::function<void(std::string_view)> log;
        // The workers a headless frame waits for; null for none.
        WorkerGroup* workers = nullptr;
    };

    explicit FolderCards(Parts parts) : parts_(std::move(parts)), worker_(parts_.workers) {}
    // The cards asked for are written first.
    ~FolderCards() override { worker_.waitIdle(); }

    // Not without a folder (no home folder and no --cards).
    bool offered() const override { return !parts_.folder.empty(); }
    void save(display::PixelBuffer pixels, Done done) override;

private:
    Parts parts_;
    SerialWorker worker_;
};

} // namespace platform
