#include "appRun_ZZZ/ZZZCardLayout.h"

#include <gtest/gtest.h>

namespace {

// The application's own pictures, in layout units.
ZZZLayout::Pictures applicationPictures() {
    ZZZLayout::Pictures pictures;
    pictures.title = {1280, 74};
    pictures.wordPanel = {1120, 370};
    pictures.mediaPanel = {640, 100};
    pictures.credit = {320, 40};
    pictures.background = {1280, 960};
    return pictures;
}

TEST(ZZZCardLayoutTest, TheCardIsTheSizeOfLinkPreviewsInUnitsOfTheReferenceWidth) {
    EXPECT_EQ(ZZZCardLayout::WIDTH, 1200);
    EXPECT_EQ(ZZZCardLayout::HEIGHT, 630);
    EXPECT_EQ(ZZZCardLayout::UNITS_WIDE, 1280);
    EXPECT_EQ(ZZZCardLayout::UNITS_HIGH, 672);
    EXPECT_EQ(ZZZCardLayout::PIXELS_PER_UNIT * ZZZCardLayout::UNITS_HIGH, 630);
}

TEST(ZZZCardLayoutTest, ThePanelsStandCentredUnderTheTitleAsOnTheReferenceScreen) {
    const ZZZCardLayout::Placement p = ZZZCardLayout::place(applicationPictures(), true);
    // The reference 16:9 screen: the pictures at their own size.
    EXPECT_EQ(p.screen.scale, 1);
    EXPECT_EQ(p.screen.wordPanelX, 80);
    EXPECT_EQ(p.screen.mediaPanelX, 320);
    EXPECT_EQ(p.screen.wordFontSize, 150);
    // The background covers the card from its top; the title (74 high) spans the top.
    EXPECT_EQ(p.backgroundScale, 1);
    EXPECT_EQ(p.backgroundX, 0);
    // The word panel (370) and the band hanging 40 into it (100): 430 high, centred in the
    // 598 under the title.
    EXPECT_EQ(p.wordContainerY, 74 + 84);
    EXPECT_EQ(p.mediaContainerY, 74 + 84 + 330);
    EXPECT_EQ(p.credit, (display::Point{20, 672 - 40 - 20}));
    EXPECT_LT(p.mediaContainerY + 100, p.credit.y) << "the band clear of the credit";
}

TEST(ZZZCardLayoutTest, WithoutTheMediaTheWordPanelAloneIsCentred) {
    const ZZZCardLayout::Placement p = ZZZCardLayout::place(applicationPictures(), false);
    EXPECT_EQ(p.wordContainerY, 74 + (598 - 370) / 2);
}

TEST(ZZZCardLayoutTest, ABackgroundOfAnotherShapeStillCoversTheCard) {
    ZZZLayout::Pictures pictures = applicationPictures();
    pictures.background = {640, 240};
    const ZZZCardLayout::Placement p = ZZZCardLayout::place(pictures, true);
    EXPECT_EQ(p.backgroundScale, 672.0 / 240);
    EXPECT_EQ(p.backgroundX, (1280 - 640 * 672.0 / 240) / 2);
}

} // namespace
