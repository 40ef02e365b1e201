#pragma once

#include "appRun_ZZZ/ZZZLayout.h"

#include <array>

// Where the favourite star and the history button go: just beside the word panel's left edge,
// as the word padlocks stand beside its right one, the star centred on word 1's half, the
// history button on word 2's, in the word container. Neither covers the panel's picture.
class ZZZPanelButtonLayout {
public:
    enum Button { FAVOURITE, HISTORY };
    // The gap between the word panel's left edge and the buttons, times the picture scale.
    static constexpr double GAP = 8;

    // The word panel and `button` in the pictures' own sizes; the placement gives the scale and
    // where the panel is.
    static std::array<display::Point, 2> place(const ZZZLayout::Placement& placement,
                                               ZZZLayout::Size wordPanel, ZZZLayout::Size button);
};
