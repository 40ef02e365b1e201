#include "appRun_ZZZ/ZZZLayout.h"

#include "appRun_ZZZ/ZZZHoldLayout.h"
#include "appRun_ZZZ/ZZZPanelButtonLayout.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>

// A window size in test names and failures as WxH.
void PrintTo(const ZZZLayout::Size& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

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
    .background = {640, 480},
    .card = {40, 40},
};

TEST(ZZZLayoutTest, PlacesEveryElementByTheScreensRulesAtThePictureScale) {
    const ZZZLayout::Placement p = ZZZLayout::place({1280, 720}, PICTURES);
    EXPECT_EQ(p.scale, 2) << "the title as wide as the screen";
    EXPECT_EQ(p.titleX, 0);
    EXPECT_EQ(p.backgroundScale, 2) << "as wide as the screen, its bottom below it";
    EXPECT_EQ(p.backgroundX, 0);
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
    // The card button (80 x 80) 12 left of the roll button, centred on its height.
    EXPECT_EQ(p.card, (display::Point{1080 - 12 - 80, -200 + 50}));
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

TEST(ZZZLayoutTest, AWiderScreenShrinksTheElementsAndTheirGapsToItsHeight) {
    // Twice as wide as 16:9: laid out as the 16:9 screen of the same height (640 x 360, at the
    // scale 1), centred, the corner elements in the real corners.
    const ZZZLayout::Placement p = ZZZLayout::place({1280, 360}, PICTURES);
    EXPECT_EQ(p.scale, 1);
    EXPECT_EQ(p.titleX, 320);
    EXPECT_EQ(p.wordPanelX, 390);
    EXPECT_EQ(p.wordContainerY, 180 - 100 - 50) << "its distance above the centre halved";
    EXPECT_EQ(p.shareContainerY, 30 + 200 + 30);
    EXPECT_EQ(p.shareTwitter, (display::Point{0, 40 + 7.5}));
    EXPECT_EQ(p.rollButton, (display::Point{1280 - 90 - 10, -90 - 10}));
    EXPECT_EQ(p.credit, (display::Point{10, -30 - 10}));
    EXPECT_EQ(p.card, (display::Point{1180 - 6 - 40, -100 + 25}));
    EXPECT_EQ(p.wordFontSize, 150);
    // The background (640 x 480) covers the screen: twice its size, centred on the width.
    EXPECT_EQ(p.backgroundScale, 2);
    EXPECT_EQ(p.backgroundX, 0);
}

// The application's own pictures, in logical units.
const ZZZLayout::Pictures APPLICATION_PICTURES = {
    .title = {1280, 74},
    .wordPanel = {1120, 370},
    .mediaPanel = {640, 100},
    .mediaTab = {150, 136},
    .shareFacebook = {120, 68},
    .rollButton = {200, 200},
    .credit = {320, 40},
    .background = {1280, 960},
    .card = {96, 96},
};

struct Box {
    double left, top, right, bottom;
    bool inside(const Box& other) const {
        return left >= other.left && top >= other.top && right <= other.right &&
               bottom <= other.bottom;
    }
    bool overlaps(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

Box boxAt(double x, double y, ZZZLayout::Size size, double scale) {
    return {x, y, x + size.width * scale, y + size.height * scale};
}

struct ScreenBoxes {
    Box stage, background, logo, wordPanel, mediaPanel, mediaTab, shareFacebook, shareTwitter,
        shareBluesky, shareMastodon, rollButton, credit, messageLine, card;
};

// Where place() puts each element on the screen, as the scene composes its containers.
ScreenBoxes screenBoxes(ZZZLayout::Size screen) {
    const ZZZLayout::Pictures& pictures = APPLICATION_PICTURES;
    const ZZZLayout::Placement p = ZZZLayout::place(screen, pictures);
    const double s = p.scale;
    const auto share = [&](display::Point at) {
        return boxAt(at.x, p.shareContainerY + at.y, pictures.shareFacebook, s);
    };
    const auto bottom = [&](display::Point at, ZZZLayout::Size size) {
        return boxAt(at.x, p.bottomContainerY + at.y, size, s);
    };
    return {
        .stage = {0, 0, screen.width, screen.height},
        .background = boxAt(p.backgroundX, 0, pictures.background, p.backgroundScale),
        .logo = boxAt(p.titleX, 0, pictures.title, s),
        .wordPanel = boxAt(p.wordPanelX, p.wordContainerY, pictures.wordPanel, s),
        .mediaPanel = boxAt(p.mediaPanelX, p.mediaShownY, pictures.mediaPanel, s),
        .mediaTab = boxAt(p.mediaTabX, p.mediaShownY + p.mediaTabShownY, pictures.mediaTab, s),
        .shareFacebook = share(p.shareFacebook),
        .shareTwitter = share(p.shareTwitter),
        .shareBluesky = share(p.shareBluesky),
        .shareMastodon = share(p.shareMastodon),
        .rollButton = bottom(p.rollButton, pictures.rollButton),
        .credit = bottom(p.credit, pictures.credit),
        .messageLine = boxAt(p.messageLine.x - ZZZLayout::MESSAGE_WIDEST * s / 2,
                             p.messageLine.y - ZZZLayout::MESSAGE_TALLEST * s / 2,
                             {ZZZLayout::MESSAGE_WIDEST, ZZZLayout::MESSAGE_TALLEST}, s),
        .card = bottom(p.card, pictures.card),
    };
}

class ZZZLayoutShapeTest : public testing::TestWithParam<ZZZLayout::Size> {};

// Window sizes in pixels, from 9:16 to 32:9; the stage is 1280 logical units wide.
INSTANTIATE_TEST_SUITE_P(FromTallToWide, ZZZLayoutShapeTest,
                         testing::Values(ZZZLayout::Size{800, 1280}, ZZZLayout::Size{1080, 1920},
                                         ZZZLayout::Size{1024, 768}, ZZZLayout::Size{1280, 800},
                                         ZZZLayout::Size{1280, 720}, ZZZLayout::Size{1920, 1080},
                                         ZZZLayout::Size{2560, 1080}, ZZZLayout::Size{3840, 1080}),
                         [](const testing::TestParamInfo<ZZZLayout::Size>& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

TEST_P(ZZZLayoutShapeTest, EveryElementLiesInsideTheCoveredStageAndClearOfTheOthers) {
    const ZZZLayout::Size window = GetParam();
    const ScreenBoxes b = screenBoxes({1280, 1280 * window.height / window.width});
    EXPECT_TRUE(b.stage.inside(b.background)) << "the background covers the stage";
    const std::pair<const char*, const Box*> elements[] = {
        {"logo", &b.logo},
        {"wordPanel", &b.wordPanel},
        {"mediaPanel", &b.mediaPanel},
        {"shareFacebook", &b.shareFacebook},
        {"shareTwitter", &b.shareTwitter},
        {"shareBluesky", &b.shareBluesky},
        {"shareMastodon", &b.shareMastodon},
        {"rollButton", &b.rollButton},
        {"credit", &b.credit},
        {"messageLine", &b.messageLine},
        {"card", &b.card},
    };
    for (const auto& [name, box] : elements) {
        EXPECT_TRUE(box->inside(b.stage)) << name;
    }
    const std::pair<const Box*, const Box*> apart[] = {
        {&b.logo, &b.wordPanel},
        {&b.rollButton, &b.wordPanel},
        {&b.rollButton, &b.mediaPanel},
        {&b.shareFacebook, &b.credit},
        {&b.shareTwitter, &b.credit},
        {&b.shareBluesky, &b.credit},
        {&b.shareMastodon, &b.credit},
        {&b.shareFacebook, &b.shareTwitter},
        {&b.shareBluesky, &b.shareMastodon},
        {&b.shareFacebook, &b.shareBluesky},
        {&b.shareTwitter, &b.shareMastodon},
        {&b.logo, &b.rollButton},
        {&b.messageLine, &b.mediaTab},
        {&b.messageLine, &b.shareTwitter},
        {&b.messageLine, &b.shareMastodon},
        {&b.messageLine, &b.rollButton},
        {&b.messageLine, &b.credit},
        {&b.card, &b.rollButton},
        {&b.card, &b.credit},
        {&b.card, &b.wordPanel},
        {&b.card, &b.mediaPanel},
        {&b.card, &b.shareTwitter},
        {&b.card, &b.shareMastodon},
        {&b.card, &b.messageLine},
    };
    for (std::size_t pair = 0; pair < std::size(apart); ++pair) {
        EXPECT_FALSE(apart[pair].first->overlaps(*apart[pair].second)) << "pair " << pair;
    }
    EXPECT_TRUE(b.mediaPanel.overlaps(b.wordPanel)) << "the media band over the panel's rim";
}

// The favourite star and the history button stand beside the word panel's left edge, on the
// screen and clear of every other element, the padlocks at the application's size included.
TEST_P(ZZZLayoutShapeTest, ThePanelButtonsLieInsideTheStageAndClearOfTheOthers) {
    const ZZZLayout::Size window = GetParam();
    const ZZZLayout::Size screen = {1280, 1280 * window.height / window.width};
    const ZZZLayout::Pictures& pictures = APPLICATION_PICTURES;
    const ScreenBoxes b = screenBoxes(screen);
    const ZZZLayout::Placement p = ZZZLayout::place(screen, pictures);
    constexpr ZZZLayout::Size BUTTON = {64, 64};
    const auto at = ZZZPanelButtonLayout::place(p, pictures.wordPanel, BUTTON);
    const auto locks = ZZZHoldLayout::place(p, pictures.wordPanel, pictures.mediaPanel, BUTTON);
    const Box buttons[] = {boxAt(at[0].x, p.wordContainerY + at[0].y, BUTTON, p.scale),
                           boxAt(at[1].x, p.wordContainerY + at[1].y, BUTTON, p.scale)};
    const Box others[] = {
        b.logo,
        b.wordPanel,
        b.mediaPanel,
        b.mediaTab,
        b.shareFacebook,
        b.shareTwitter,
        b.shareBluesky,
        b.shareMastodon,
        b.rollButton,
        b.credit,
        b.messageLine,
        boxAt(locks[0].x, p.wordContainerY + locks[0].y, BUTTON, p.scale),
        boxAt(locks[1].x, p.wordContainerY + locks[1].y, BUTTON, p.scale),
        boxAt(locks[2].x, p.mediaShownY + locks[2].y, BUTTON, p.scale),
    };
    for (std::size_t button = 0; button < std::size(buttons); ++button) {
        SCOPED_TRACE(button == 0 ? "favourite" : "history");
        EXPECT_TRUE(buttons[button].inside(b.stage));
        for (std::size_t other = 0; other < std::size(others); ++other) {
            EXPECT_FALSE(buttons[button].overlaps(others[other])) << "element " << other;
        }
    }
    EXPECT_FALSE(buttons[0].overlaps(buttons[1]));
}

constexpr ZZZLayout::Size PADLOCK = {30, 30};

TEST(ZZZPanelButtonLayoutTest, TheStarAndTheHistoryButtonStandLeftOfTheWordPanelAtItsScale) {
    const ZZZLayout::Placement p = ZZZLayout::place({1280, 720}, PICTURES);
    ASSERT_EQ(p.scale, 2);
    ASSERT_EQ(p.wordPanelX, 140);
    const auto at = ZZZPanelButtonLayout::place(p, PICTURES.wordPanel, PADLOCK);
    // Each button (60 x 60) ends 16 before the panel's left edge, centred on its word's half.
    EXPECT_EQ(at[ZZZPanelButtonLayout::FAVOURITE].x, 140 - 16 - 60);
    EXPECT_EQ(at[ZZZPanelButtonLayout::FAVOURITE].y, 100 - 30);
    EXPECT_EQ(at[ZZZPanelButtonLayout::HISTORY].x, 140 - 16 - 60);
    EXPECT_EQ(at[ZZZPanelButtonLayout::HISTORY].y, 300 - 30);
}

TEST(ZZZHoldLayoutTest, PadlocksStandBesideTheirPanelsAtThePictureScale) {
    const ZZZLayout::Placement p = ZZZLayout::place({1280, 720}, PICTURES);
    ASSERT_EQ(p.scale, 2);
    const auto at = ZZZHoldLayout::place(p, PICTURES.wordPanel, PICTURES.mediaPanel, PADLOCK);
    // The word panel spans 140..1140 and 0..400; each padlock (60 x 60) 16 beyond its right
    // edge, centred on its half.
    EXPECT_EQ(at[0].x, 1156);
    EXPECT_EQ(at[0].y, 100 - 30);
    EXPECT_EQ(at[1].x, 1156);
    EXPECT_EQ(at[1].y, 300 - 30);
    // The media panel spans 340..940 and hangs 40 into the word panel: its padlock 20 beyond
    // its right end, 8 below the word panel's bottom.
    EXPECT_EQ(at[2].x, 960);
    EXPECT_EQ(at[2].y, 40 + 8);
}

// On every shape the layout fits, the word padlocks stay on the screen.
class ZZZHoldLayoutShapeTest : public testing::TestWithParam<ZZZLayout::Size> {};

TEST_P(ZZZHoldLayoutShapeTest, TheWordPadlocksStayOnTheScreen) {
    const ZZZLayout::Size screen = GetParam();
    const ZZZLayout::Placement p = ZZZLayout::place(screen, PICTURES);
    const auto at = ZZZHoldLayout::place(p, PICTURES.wordPanel, PICTURES.mediaPanel, PADLOCK);
    for (std::size_t slot = 0; slot < 2; ++slot) {
        EXPECT_GE(at[slot].x, p.wordPanelX + PICTURES.wordPanel.width * p.scale);
        EXPECT_LE(at[slot].x + PADLOCK.width * p.scale, screen.width);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ZZZHoldLayoutShapeTest,
                         testing::Values(ZZZLayout::Size{720, 1280}, ZZZLayout::Size{1280, 800},
                                         ZZZLayout::Size{1680, 720}, ZZZLayout::Size{2560, 720}));

} // namespace
