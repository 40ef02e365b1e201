/*
 * Checks where PlaDialogLayout::place() puts a dialog's panel, texts and buttons for many screens
 * and amounts of text. The placement uses two measures: x and y are logical screen units, while
 * the panel's height and the rectangles of the title, message and buttons are in the panel's own
 * units, before `scale`. The tests therefore multiply by `scale` to compare the panel with the
 * screen, and compare the parts with the unscaled panel.
 */
#include "plug/element/PlaDialogLayout.h"

#include <gtest/gtest.h>

namespace {

using Layout = PlaDialogLayout;

struct Shape {
    const char* name;
    Layout::Size screen; // logical, as the screen metrics measure it
};

// The logical sizes of windows from 9:16 to 32:9 (the screen metrics fit the 1280 x 800
// reference to the window's longer and shorter sides).
const Shape SHAPES[] = {
    {"800x1280", {800, 1280}},  {"1080x1920", {800, 1422.2}}, {"1024x768", {1066.7, 800}},
    {"1280x800", {1280, 800}},  {"1280x720", {1280, 720}},    {"1920x1080", {1280, 720}},
    {"2560x1080", {1280, 540}}, {"3840x1080", {1280, 360}},   {"320x200", {1280, 800}},
};

// What the texts take: a title of a line, a message of `lines` lines, `buttons` buttons.
Layout::Texts texts(std::size_t lines, std::size_t buttons) {
    // 29 is the height of one message line, so ten lines make a message 290 high.
    return {1, 41, lines, 29, buttons};
}

bool inside(const display::Rectangle& inner, const display::Rectangle& outer) {
    // Scaling a panel to fit a side can leave it over the edge by a rounding error, which this
    // slack lets pass.
    constexpr double CLOSE = 1e-9;
    return inner.x >= outer.x - CLOSE && inner.y >= outer.y - CLOSE &&
           inner.right() <= outer.right() + CLOSE && inner.bottom() <= outer.bottom() + CLOSE;
}

TEST(PlaDialogLayoutTest, EveryShapeHoldsTheWholePanelAndItsPartsInOrder) {
    for (const Shape& shape : SHAPES) {
        // No lines stands for a dialog without a message. Forty take 40 x 29 = 1160 units, more
        // than the height of most of these screens, so the panel has to shrink there.
        for (std::size_t lines : {0u, 1u, 3u, 40u}) {
            for (std::size_t buttons : {1u, 2u, 3u}) {
                SCOPED_TRACE(std::string(shape.name) + " " + std::to_string(lines) + " lines " +
                             std::to_string(buttons) + " buttons");
                const Layout::Placement p = Layout::place(shape.screen, texts(lines, buttons));
                const display::Rectangle panel{p.x, p.y, Layout::PANEL_WIDTH * p.scale,
                                               p.panelHeight * p.scale};
                EXPECT_TRUE(inside(panel, {0, 0, shape.screen.width, shape.screen.height}));
                // PANEL_HEIGHT is the least height: a short message doesn't make the panel
                // smaller.
                EXPECT_GE(p.panelHeight, Layout::PANEL_HEIGHT);
                const display::Rectangle own{0, 0, Layout::PANEL_WIDTH, p.panelHeight};
                EXPECT_TRUE(inside(p.title, own));
                EXPECT_TRUE(inside(p.message, own));
                // The loop and the front() and back() below it need the buttons to be there, so a
                // wrong count ends the test here.
                ASSERT_EQ(p.buttons.size(), buttons);
                EXPECT_LE(p.title.bottom(), p.message.y);
                for (std::size_t index = 0; index < buttons; ++index) {
                    EXPECT_TRUE(inside(p.buttons[index], own));
                    EXPECT_LE(p.message.bottom(), p.buttons[index].y);
                    if (index > 0) {
                        // Neighbours may touch but not overlap.
                        EXPECT_LE(p.buttons[index - 1].right(), p.buttons[index].x);
                    }
                }
                // The row of buttons is centred.
                EXPECT_NEAR(p.buttons.front().x, Layout::PANEL_WIDTH - p.buttons.back().right(),
                            1e-9);
            }
        }
    }
}

TEST(PlaDialogLayoutTest, ItIsDrawnAtTheDesignsSizeOnAWideScreenLargerOnANarrowOne) {
    EXPECT_DOUBLE_EQ(Layout::place({1280, 720}, texts(1, 3)).scale, 1);
    EXPECT_DOUBLE_EQ(Layout::place({1280, 800}, texts(1, 3)).scale, 1);
    // Half the height of the 1280 x 720 screen gives half its scale.
    EXPECT_DOUBLE_EQ(Layout::place({1280, 360}, texts(1, 3)).scale, 0.5);
    // On a portrait screen the panel takes most of the width.
    const Layout::Placement portrait = Layout::place({800, 1280}, texts(1, 3));
    EXPECT_NEAR(Layout::PANEL_WIDTH * portrait.scale, 800 * Layout::SCREEN_SHARE, 1e-9);
    // Centred both ways.
    const Layout::Placement wide = Layout::place({1280, 720}, texts(1, 1));
    // The scale is 1 on this screen, as checked above, so the panel's own sizes can be taken from
    // the screen's directly.
    EXPECT_DOUBLE_EQ(wide.x, (1280 - Layout::PANEL_WIDTH) / 2);
    EXPECT_DOUBLE_EQ(wide.y, (720 - wide.panelHeight) / 2);
}

TEST(PlaDialogLayoutTest, ALongerMessageMakesATallerPanelThatStillFits) {
    const Layout::Placement short_ = Layout::place({1280, 720}, texts(1, 1));
    const Layout::Placement longer = Layout::place({1280, 720}, texts(10, 1));
    // Nine more lines add 9 x 29 = 261 units to the panel and nothing else changes its height.
    EXPECT_DOUBLE_EQ(longer.panelHeight - short_.panelHeight, 9 * 29);
    EXPECT_DOUBLE_EQ(longer.message.height, 10 * 29);
    const Layout::Placement huge = Layout::place({1280, 720}, texts(60, 1));
    EXPECT_LT(huge.scale, 1);
    // Sixty lines take 1740 units, far over the 720 of the screen, so here the height sets the
    // scale: the drawn panel takes exactly SCREEN_SHARE of it.
    EXPECT_NEAR(huge.panelHeight * huge.scale, 720 * Layout::SCREEN_SHARE, 1e-9);
}

TEST(PlaDialogLayoutTest, ManyButtonsShareTheRowBetweenTheSides) {
    const Layout::Placement p = Layout::place({1280, 720}, texts(1, 4));
    // Four buttons of full width don't fit between the sides, so each gets narrower and the row
    // fills the width of the text from end to end.
    EXPECT_LT(p.buttons[0].width, Layout::BUTTON_WIDTH);
    EXPECT_NEAR(p.buttons.back().right() - p.buttons.front().x, Layout::textWidth(), 1e-9);
}

} // namespace
