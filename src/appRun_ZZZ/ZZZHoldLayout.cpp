/*
 * Computes the padlocks' positions from the finished placement, whose coordinates are already
 * scaled, while the picture sizes and gaps still need the scale.
 */
#include "appRun_ZZZ/ZZZHoldLayout.h"

std::array<display::Point, 3> ZZZHoldLayout::place(const ZZZLayout::Placement& placement,
                                                   ZZZLayout::Size wordPanel,
                                                   ZZZLayout::Size mediaPanel,
                                                   ZZZLayout::Size padlock) {
    const double s = placement.scale;
    const double side = padlock.width * s;
    const double wordX = placement.wordPanelX + (wordPanel.width + WORD_GAP) * s;
    const double half = wordPanel.height * s / 2;
    // The word panel's bottom in the media container.
    const double wordBottom =
        placement.wordContainerY + wordPanel.height * s - placement.mediaShownY;
    // With a panel 200 high, a square padlock 20 wide and scale 1, the tops are 40 and 140,
    // centred on 50 and 150.
    return {{
        {wordX, half / 2 - side / 2},
        {wordX, half + half / 2 - side / 2},
        {placement.mediaPanelX + (mediaPanel.width + MEDIA_GAP) * s,
         wordBottom + BELOW_WORD_PANEL * s},
    }};
}
