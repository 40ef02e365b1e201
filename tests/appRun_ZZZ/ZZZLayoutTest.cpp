#include "appRun_ZZZ/ZZZLayout.h"

#include <gtest/gtest.h>

namespace {

// Pictures of round sizes, so that every position can be worked out by hand.
const ZZZLayout::Pictures PICTURES = {
    .title = {640, 100},
    .wordPanel = {500, 200},
    .mediaPanel = {300, 50},
    .mediaTab = {80, 60},
    .shareFacebook = {60, 40},
    .rollButton = {90, 90},
    .credit = {100, 30},
};

TEST(ZZZLayoutTest, PlacesEveryElementByTheScreensRulesAtThePictureScale) {
    const ZZZLayout::Placement p = ZZZLayout::place({1280, 720}, PICTURES);
    EXPECT_EQ(p.scale, 2) << "the title as wide as the screen";
    // The word panel (1000 x 400) centred, 100 above the vertical centre.
    EXPECT_EQ(p.wordContainerY, 360 - 200 - 100);
    EXPECT_EQ(p.wordPanelX, 140);
    // The media panel (600 x 100) hangs 40 into the word panel's bottom, or lies 2 below.
    EXPECT_EQ(p.mediaShownY, 60 + 400 - 40);
    EXPECT_EQ(p.mediaHiddenY, 722);
    EXPECT_EQ(p.mediaPanelX, 340);
    // The tab (160 x 120) behind it: 20 below its top, or its bottom 20 above the panel's.
    EXPECT_EQ(p.mediaTabX, 560);
    EXPECT_EQ(p.mediaTabShownY, 20);
    EXPECT_EQ(p.mediaTabHiddenY, -120 + 100 - 20);
    // The share buttons 60 below the word panel, Twitter 15 below Facebook (80 high), Bluesky
    // and Mastodon 15 beside them (120 wide).
    EXPECT_EQ(p.shareContainerY, 60 + 400 + 60);
    EXPECT_EQ(p.shareFacebook, (display::Point{0, 0}));
    EXPECT_EQ(p.shareTwitter, (display::Point{0, 95}));
    EXPECT_EQ(p.shareBluesky, (display::Point{135, 0}));
    EXPECT_EQ(p.shareMastodon, (display::Point{135, 95}));
    // The corners of the bottom edge.
    EXPECT_EQ(p.bottomContainerY, 720);
    EXPECT_EQ(p.rollButton, (display::Point{1280 - 180 - 20, -180 - 20}));
    EXPECT_EQ(p.credit, (display::Point{20, -60 - 20}));
    // The text areas inset in their panels, the fields in them.
    EXPECT_EQ(p.wordTextArea, (display::Rectangle{153, 13, 974, 374}));
    EXPECT_EQ(p.mediaTextArea, (display::Rectangle{343, 3, 594, 100 - 3 - 8 * 2}))
        << "clipped to the pill, above its shadow";
    EXPECT_EQ(p.word1Field, (display::Rectangle{0, 18, 974, 187}));
    EXPECT_EQ(p.word2Field, (display::Rectangle{0, 187, 974, 187}));
    EXPECT_EQ(p.mediaField, (display::Rectangle{0, 3, 594, 94}));
    EXPECT_EQ(p.wordFontSize, 300);
    EXPECT_EQ(p.mediaFontSize, 120);
    EXPECT_EQ(p.word1MoveY, 18 + 110);
    EXPECT_EQ(p.word2MoveY, 187 + 110);
    // Each touch area covers its slot's part of its panel.
    EXPECT_EQ(p.word1Touch, (display::Rectangle{140, 0, 1000, 200}));
    EXPECT_EQ(p.word2Touch, (display::Rectangle{140, 200, 1000, 200}));
    EXPECT_EQ(p.mediaTouch, (display::Rectangle{340, 0, 600, 100}));
}

} // namespace
