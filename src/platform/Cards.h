#pragma once

#include "display/PixelBuffer.h"
#include "platform/CardFile.h"

namespace platform {

// Pictures of the combination kept as files: the cards.
class Cards {
public:
    virtual ~Cards() = default;

    // Whether there is a place for cards where the program runs.
    virtual bool offered() const = 0;
    // Keeps the opaque `pixels` as a PNG file named after the present local time.
    virtual CardOutcome save(const display::PixelBuffer& pixels) = 0;
};

} // namespace platform
