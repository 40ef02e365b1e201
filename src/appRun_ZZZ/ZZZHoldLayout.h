#pragma once

#include "appRun_ZZZ/ZZZLayout.h"

#include <array>

// Where the padlocks that hold the slots go: each word's just beside the word panel's right
// edge, centred on its half of the panel, in the word container; the media's beside the media
// panel's right end, just below the word panel, in the media container. None covers a panel's
// picture.
class ZZZHoldLayout {
public:
    // Gaps, times the picture scale: between a word panel's right edge and its padlocks,
    // between the media panel's right end and its padlock, and between the word panel's bottom
    // and the top of that padlock.
    static constexpr double WORD_GAP = 8;
    static constexpr double MEDIA_GAP = 10;
    static constexpr double BELOW_WORD_PANEL = 4;

    // The panels and `padlock` in the pictures' own sizes; the placement gives the scale and
    // where the panels are.
    static std::array<display::Point, 3> place(const ZZZLayout::Placement& placement,
                                               ZZZLayout::Size wordPanel,
                                               ZZZLayout::Size mediaPanel, ZZZLayout::Size padlock);
};
