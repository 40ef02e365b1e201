#pragma once

#include "display/PixelBuffer.h"
#include "platform/CardFile.h"

#include <functional>

namespace platform {

// Pictures of the combination kept as files: the cards.
class Cards {
public:
    virtual ~Cards() = default;

    // Whether there is a place for cards where the program runs.
    virtual bool offered() const = 0;
    using Done = std::function<void(const CardOutcome& outcome)>;
    // Keeps `pixels` as a PNG file named after the present local time, away from the main
    // thread; `done` runs later on the main thread, never inside this call, with the outcome.
    virtual void save(display::PixelBuffer pixels, Done done) = 0;
};

} // namespace platform
