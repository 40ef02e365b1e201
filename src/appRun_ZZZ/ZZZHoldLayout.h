#pragma once

#include "appRun_ZZZ/ZZZLayout.h"

#include <array>

// Where the padlocks that hold the slots go: each word's beside the word panel's right edge,
// in the middle of the margin there and centred on its half of the panel, in the word
// container; the media's beside the media panel's right end, below the word panel, in the
// media container. None covers a panel's picture.
class ZZZHoldLayout {
public:
    // The gap between the media panel's right end and its padlock, and between the word
    // panel's bottom and the top of that padlock.
    static constexpr double MEDIA_GAP = 10;
    static constexpr double BELOW_WORD_PANEL = 4;

    // `padlock` is the picture's own size; the placement gives the scale and the panels.
    static std::array<display::Point, 3> place(const ZZZLayout::Placement& placement,
                                               ZZZLayout::Size wordPanel,
                                               ZZZLayout::Size mediaPanel, ZZZLayout::Size padlock);
};
