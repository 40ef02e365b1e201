#pragma once

#include "platform/Cards.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Cards written into a folder of the file system, each under the local time it was made; the
// file written, or why none could be, goes to the log.
class FolderCards : public Cards {
public:
    // Writes the pixels as a PNG file, or says why it could not.
    using Encode = std::function<bool(const std::string& file, const display::PixelBuffer& pixels,
                                      std::string& error)>;

    FolderCards(std::string folder, Encode encode, std::function<void(std::string_view)> log)
        : folder_(std::move(folder)), encode_(std::move(encode)), log_(std::move(log)) {}

    bool offered() const override { return true; }
    CardOutcome save(const display::PixelBuffer& pixels) override;

private:
    std::string folder_;
    Encode encode_;
    std::function<void(std::string_view)> log_;
};

} // namespace platform
