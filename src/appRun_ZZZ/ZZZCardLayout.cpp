/*
 * Computes where a card's elements go, in layout units. The panels come from ZZZLayout::place()
 * for a 1280 x 720 screen; only the background, the two container heights and the credit are
 * worked out anew for the card's 1280 x 672.
 */
#include "appRun_ZZZ/ZZZCardLayout.h"

#include <algorithm>

namespace {

// The screen whose layout the card's panels take: 16:9 at the reference width.
constexpr ZZZLayout::Size REFERENCE_SCREEN = {ZZZCardLayout::UNITS_WIDE,
                                              ZZZCardLayout::UNITS_WIDE * 9 / 16};

} // namespace

ZZZCardLayout::Placement ZZZCardLayout::place(const ZZZLayout::Pictures& pictures, bool hasMedia) {
    Placement p;
    p.screen = ZZZLayout::place(REFERENCE_SCREEN, pictures);
    const ZZZLayout::Placement& screen = p.screen;
    const double s = screen.scale;
    // The larger ratio makes the background cover the card both ways. A 1600 x 672 picture gives
    // max(0.8, 1) = 1 and an x of -160, cutting both sides equally.
    p.backgroundScale =
        std::max(UNITS_WIDE / pictures.background.width, UNITS_HIGH / pictures.background.height);
    p.backgroundX = (UNITS_WIDE - pictures.background.width * p.backgroundScale) / 2;

    const double titleBottom = pictures.title.height * s;
    // The distance between the two containers on the reference screen, kept so that the band sits
    // under the words as it does there.
    const double mediaBelow = screen.mediaShownY - screen.wordContainerY;
    const double groupHeight =
        hasMedia ? mediaBelow + pictures.mediaPanel.height * s : pictures.wordPanel.height * s;
    // With the title ending at 100 and a group 300 high, this gives 100 + (672 - 100 - 300) / 2 =
    // 236, leaving 136 above and below.
    p.wordContainerY = titleBottom + (UNITS_HIGH - titleBottom - groupHeight) / 2;
    p.mediaContainerY = p.wordContainerY + mediaBelow;
    p.credit = {ZZZLayout::MARGIN, UNITS_HIGH - pictures.credit.height * s - ZZZLayout::MARGIN};
    return p;
}
