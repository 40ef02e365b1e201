#include "appRun_ZZZ/ZZZHoldLayout.h"

std::array<display::Point, 3> ZZZHoldLayout::place(const ZZZLayout::Placement& placement,
                                                   ZZZLayout::Size wordPanel,
                                                   ZZZLayout::Size mediaPanel,
                                                   ZZZLayout::Size padlock) {
    const double s = placement.scale;
    const double side = padlock.width * s;
    // The word panel is centred: the margin on its right is as wide as the one on its left.
    const double wordX =
        placement.wordPanelX + wordPanel.width * s + (placement.wordPanelX - side) / 2;
    const double half = wordPanel.height * s / 2;
    return {{
        {wordX, half / 2 - side / 2},
        {wordX, half + half / 2 - side / 2},
        {placement.mediaPanelX + mediaPanel.width * s + MEDIA_GAP,
         -ZZZLayout::POSITION_MEDIA_Y + BELOW_WORD_PANEL},
    }};
}
