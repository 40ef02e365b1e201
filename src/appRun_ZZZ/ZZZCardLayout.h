#pragma once

#include "appRun_ZZZ/ZZZLayout.h"

// Where the elements of a card go: the picture of a combination, 1200 x 630 pixels (the size
// link previews show), laid out in units of the screen of the reference width, whose pictures
// have their own size there, and scaled into the card's pixels. The title spans the top, the
// word panel and the media band below it (where the media is shown) stand as on a 16:9 screen,
// centred in the height left under the title, on the screen's background, and the credit sits
// in the bottom left corner.
class ZZZCardLayout {
public:
    static constexpr int WIDTH = 1200;
    static constexpr int HEIGHT = 630;
    // The card in layout units, and the scale that draws them in its pixels.
    static constexpr double UNITS_WIDE = 1280;
    static constexpr double UNITS_HIGH = UNITS_WIDE * HEIGHT / WIDTH;
    static constexpr double PIXELS_PER_UNIT = WIDTH / UNITS_WIDE;

    struct Placement {
        // The panels, text areas and fields, and their fonts, as on the reference screen, each in
        // its container.
        ZZZLayout::Placement screen;
        double backgroundScale = 1;
        double backgroundX = 0;
        double wordContainerY = 0;
        double mediaContainerY = 0;
        display::Point credit;
    };
    static Placement place(const ZZZLayout::Pictures& pictures, bool hasMedia);
};
