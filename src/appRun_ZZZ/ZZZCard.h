#pragma once

#include "appRun_ZZZ/ZZZCombination.h"
#include "display/PixelBuffer.h"

#include <memory>
#include <optional>
#include <string>

namespace display {
class GpuDisplay;
class Sprite;
} // namespace display

// The card of a combination: a picture of it made of the screen's own pictures and fonts, in the
// current language, drawn off screen (ZZZCardLayout places its elements).
class ZZZCard {
public:
    // The tree of the card of `combination` in layout units: its words in white on the word
    // panel, its media on the band below where it is shown, the title and the credit of
    // `language`, on the background. Made of new elements, so the screen is left as it is.
    static std::shared_ptr<display::Sprite> build(const ZZZCombination& combination,
                                                  const std::string& language);
    // The card's pixels, drawn into a texture of their own; none where the display cannot
    // give them.
    static std::optional<display::PixelBuffer> render(display::GpuDisplay& gpu,
                                                      const ZZZCombination& combination,
                                                      const std::string& language);
};
