/*
 * Boots the real screen at several device sizes and compares the display tree, the place and size
 * of its elements, and the reported layout with rules written out here in logical units. The
 * parameterised tests cover screens up to 16:9, one of them with the media panel hidden; a
 * separate fixture covers a 21:9 screen, where the title no longer spans the width. Each fixture
 * passes its device size to ApplicationFixture before the boot, since the layout is worked out
 * from it. Expected places are computed from the measured sizes of the pictures, so a picture of
 * another size moves the expectation with it.
 */
#include "appRun_ZZZ/ZZZBubble.h"
#include "appRun_ZZZ/ZZZMessageLine.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "appRun_ZZZ/ZZZTooltip.h"
#include "display/TextField.h"
#include "integration/ApplicationFixture.h"
#include "plug/gpu/element/PlaButtonStr.h"
#include "root/Def.h"
#include "root/gpu/PlaQuadStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "root/object/PlaScreenValue.h"
#include "vexa/bilumoStr/Lu2StrImage.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using display::DisplayObject;

// One case of the parameterised tests. Pixels and logical units differ by a single ratio for both
// axes: 1920 x 1080 is 1280 x 720 at 1.5, and 1024 x 768 is about 1066.67 x 800 at 0.96.
struct Screen {
    int width, height;                  // in pixels
    double logicalWidth, logicalHeight; // what the layout works in
    bool mediaShown;
};

// GoogleTest prints a parameter with this operator, so a failing case reads as "1024x768 hidden"
// instead of a dump of bytes.
std::ostream& operator<<(std::ostream& out, const Screen& screen) {
    return out << screen.width << "x" << screen.height << (screen.mediaShown ? "" : " hidden");
}

// Slack for rounding in sums of doubles, in logical units. Checks that pass through the pixel
// ratio use a wider 1e-6.
constexpr double CLOSE = 1e-9;

// The screen built on the real data for one screen size, against the layout's rules in logical
// units. Pictures are of the title's scale, so a screen narrower than the reference scales them.
class ScreenLayoutTest : public ApplicationFixture, public testing::WithParamInterface<Screen> {
protected:
    // The base class is built first, from the parameter. That works because GetParam and deviceOf
    // are both static and need no finished object.
    ScreenLayoutTest() : ApplicationFixture(deviceOf(GetParam())) {}

    static platform::DeviceInfo deviceOf(const Screen& screen) {
        platform::DeviceInfo device;
        device.screenWidth = screen.width;
        device.screenHeight = screen.height;
        return device;
    }

    // With the media hidden the application is booted twice, and the tests look at the second run,
    // where the panel already rests at its hidden place.
    void SetUp() override {
        ASSERT_GT(bootToScreen(), 0);
        if (!GetParam().mediaShown) {
            // Hidden at the end of one run, the media starts hidden at the next.
            ZZZScene::toggleMedia();
            stop();
            ASSERT_GT(bootToScreen(), 0);
        }
    }

    // The children of `parent`, in drawing order.
    static void expectChildren(const display::DisplayObjectContainer& parent,
                               std::initializer_list<const DisplayObject*> children) {
        // The count comes first so that getChildAt stays within range. A failed ASSERT leaves only
        // this helper, and the calling test goes on to its next check.
        ASSERT_EQ(parent.numChildren(), static_cast<int>(children.size()));
        int index = 0;
        for (const DisplayObject* child : children) {
            // Compares the objects themselves, so two siblings that swap places fail at both of
            // their indexes.
            EXPECT_EQ(parent.getChildAt(index).get(), child) << "child " << index;
            ++index;
        }
    }

    static void expectAt(const DisplayObject& element, double x, double y) {
        EXPECT_NEAR(element.x(), x, CLOSE);
        EXPECT_NEAR(element.y(), y, CLOSE);
    }
};

TEST_P(ScreenLayoutTest, TheTreeDrawsTheElementsInTheLayoutsOrder) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    ASSERT_TRUE(layerRoot());
    // Later children are drawn over earlier ones: the title covers the panels, and the message
    // line and the tooltip come last so that nothing hides them.
    expectChildren(*layerRoot(), {e.background.get(), e.wordContainer.get(), e.mediaContainer.get(),
                                  e.shareContainer.get(), e.bottomContainer.get(),
                                  e.titleContainer.get(), e.titleEdges[0].get(),
                                  e.titleEdges[1].get(), ZZZMessageLine::bubble()->sprite().get(),
                                  ZZZTooltip::bubble()->sprite().get()});
    for (const auto& edge : e.titleEdges) {
        EXPECT_FALSE(edge->visible()) << "the title spans the screen by itself";
    }
    expectChildren(*e.wordContainer,
                   {e.backWord.get(), e.wordTextArea.get(), e.word1Area.get(), e.word2Area.get(),
                    e.holds[ZZZCombination::WORD1].get(), e.holds[ZZZCombination::WORD2].get(),
                    e.buttonFavourite.get(), e.buttonHistory.get()});
    expectChildren(*e.wordTextArea, {e.word1Text.get(), e.word2Text.get()});
    expectChildren(*e.mediaContainer,
                   {e.buttonDirection.get(), e.backMedia.get(), e.mediaTextArea.get(),
                    e.mediaArea.get(), e.holds[ZZZCombination::MEDIA].get()});
    expectChildren(*e.mediaTextArea, {e.mediaText.get()});
    expectChildren(*e.shareContainer, {e.buttonFacebook.get(), e.buttonTwitter.get(),
                                       e.buttonBluesky.get(), e.buttonMastodon.get()});
    expectChildren(*e.bottomContainer, {e.buttonRoll.get(), e.author.get(), e.buttonCard.get()});
    expectChildren(*e.titleContainer, {e.title.get()});
    expectChildren(*e.word1Text, {e.word1Field.get()});
    expectChildren(*e.word2Text, {e.word2Field.get()});
    expectChildren(*e.mediaText, {e.mediaField.get()});
}

TEST_P(ScreenLayoutTest, EveryElementStandsWhereTheLayoutPutsIt) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    const double width = Def::SCREEN->width();
    const double height = Def::SCREEN->height();
    // All later expectations are built from this width and height, so a wrong logical size ends
    // the test here.
    ASSERT_NEAR(width, GetParam().logicalWidth, 1e-6);
    ASSERT_NEAR(height, GetParam().logicalHeight, 1e-6);

    EXPECT_NEAR(e.title->width(), width, CLOSE);
    // The one factor for the pictures: 1 on a logical width of 1280, and 1066.67 / 1280 = 0.8333
    // on the 1024 x 768 screen. Gaps such as 15, 20 and 100 below are not multiplied by it.
    const double s = e.layout.scale;
    EXPECT_NEAR(s, width / 1280, CLOSE) << "the title picture is as wide as the reference";
    EXPECT_EQ(e.title->scaleX(), s);
    EXPECT_EQ(e.title->scaleY(), s);
    for (const DisplayObject* picture : std::initializer_list<const DisplayObject*>{
             e.background.get(), e.author.get(), e.backMedia.get(), e.backWord.get(),
             e.buttonDirection.get(), e.buttonFacebook.get(), e.buttonTwitter.get(),
             e.buttonBluesky.get(), e.buttonMastodon.get(), e.buttonRoll.get(), e.buttonCard.get(),
             e.word1Moves[0].get(), e.word1Moves[1].get(), e.word2Moves[0].get(),
             e.word2Moves[1].get()}) {
        EXPECT_EQ(picture->scaleX(), s);
        EXPECT_EQ(picture->scaleY(), s);
    }

    const double wordW = e.backWord->width();
    const double wordH = e.backWord->height();
    const double mediaW = e.backMedia->width();
    const double mediaH = e.backMedia->height();
    // The word panel stands 100 above the middle. With a panel 370 high on a height of 800 that is
    // 400 - 185 - 100 = 115.
    const double wordY = height / 2 - wordH / 2 - 100;
    expectAt(*e.wordContainer, 0, wordY);
    // The media panel overlaps the word panel by 40: 115 + 370 - 40 = 445 in the same example.
    const double mediaDown = wordY + wordH - 40;
    EXPECT_NEAR(e.mediaContainer->param()->get("yDown").toNumber(), mediaDown, CLOSE);
    // The stored "y" is the shown place even when the panel starts hidden; only the container's
    // actual position tells the two states apart.
    EXPECT_NEAR(e.mediaContainer->param()->get("y").toNumber(), mediaDown, CLOSE);
    // yDown is the shown place and yUp the hidden one, 2 below the bottom edge, so on a height of
    // 800 the container moves between 445 and 802.
    EXPECT_NEAR(e.mediaContainer->param()->get("yUp").toNumber(), height + 2, CLOSE);
    expectAt(*e.mediaContainer, 0, GetParam().mediaShown ? mediaDown : height + 2);
    expectAt(*e.shareContainer, 0, wordY + wordH + 60);
    // The container's origin lies on the bottom edge, so its children have negative y: a roll
    // button 200 high stands at -220, which is 580 on a height of 800.
    expectAt(*e.bottomContainer, 0, height);
    // The four share buttons form a grid of two by two with gaps of 15, its steps taken from the
    // size of the first button.
    expectAt(*e.buttonFacebook, 0, 0);
    expectAt(*e.buttonTwitter, 0, e.buttonFacebook->height() + 15);
    expectAt(*e.buttonBluesky, e.buttonFacebook->width() + 15, 0);
    expectAt(*e.buttonMastodon, e.buttonFacebook->width() + 15, e.buttonFacebook->height() + 15);
    expectAt(*e.buttonRoll, width - e.buttonRoll->width() - 20, -e.buttonRoll->height() - 20);
    expectAt(*e.author, 20, -e.author->height() - 20);
    // The card stands 12 to the left of the roll button, and half the difference of their heights
    // centres it on that button.
    expectAt(*e.buttonCard, e.buttonRoll->x() - 12 - e.buttonCard->width(),
             e.buttonRoll->y() + (e.buttonRoll->height() - e.buttonCard->height()) / 2);
    EXPECT_NEAR(e.backWord->x(), width / 2 - wordW / 2, CLOSE);
    EXPECT_NEAR(e.backMedia->x(), width / 2 - mediaW / 2, CLOSE);
    // In its yUp place the button's lower edge is at mediaH - 20, measured from the top of the
    // media container.
    const double directionUp = -e.buttonDirection->height() + mediaH - 20;
    EXPECT_NEAR(e.buttonDirection->param()->get("yDown").toNumber(), 20, CLOSE);
    EXPECT_NEAR(e.buttonDirection->param()->get("yUp").toNumber(), directionUp, CLOSE);
    expectAt(*e.buttonDirection, width / 2 - e.buttonDirection->width() / 2,
             GetParam().mediaShown ? 20 : directionUp);

    // Each text area: inset in its panel by (x, y), its clip the panel less (inset, inset); the
    // media's clip ends where the pill does, above the 8 rows of its shadow.
    const double cw = wordW - 26;
    const double ch = wordH - 26;
    const double mw = mediaW - 6;
    const double mh = mediaH - 6;
    // The media clip starts 3 down and is mediaH - 3 - 8 * s high, so it ends at mediaH - 8 * s.
    // It is shorter than the field's box, mh, because the shadow scales with the picture and the
    // inset does not.
    for (const auto& [area, panel, at, clipW, clipH] :
         {std::tuple{e.wordTextArea.get(), e.backWord.get(), 13.0, cw, ch},
          std::tuple{e.mediaTextArea.get(), e.backMedia.get(), 3.0, mw, mediaH - 3 - 8 * s}}) {
        expectAt(*area, panel->x() + at, panel->y() + at);
        ASSERT_TRUE(area->clipRect());
        EXPECT_EQ(area->clipRect()->x, 0);
        EXPECT_EQ(area->clipRect()->y, 0);
        EXPECT_NEAR(area->clipRect()->width, clipW, CLOSE);
        EXPECT_NEAR(area->clipRect()->height, clipH, CLOSE);
    }

    // What one text field is expected to have: its container, its place in it, its box and its
    // font.
    struct Field {
        const display::TextField& field;
        const PlaSpriteStr& container;
        double x, y, boxWidth, boxHeight;
        const char* font;
        double size;
    };
    // With ch = 344 each word gets a box 172 high. Word 1 starts at 18 and word 2 at 172, so word
    // 1's box reaches 18 into word 2's.
    for (const Field& f :
         {Field{*e.word1Field, *e.word1Text, 0, 18, cw, ch / 2, "word", 150 * s},
          Field{*e.word2Field, *e.word2Text, 0, ch / 2, cw, ch / 2, "word", 150 * s},
          Field{*e.mediaField, *e.mediaText, 0, 3, mw, mh, "media", 60 * s}}) {
        SCOPED_TRACE(f.font);
        EXPECT_EQ(f.field.parent(), &f.container);
        expectAt(f.container, 0, 0);
        // The placeholder, drawn on the baseline, is raised to the middle of its slot.
        if (f.field.text() == ZZZCombination::PLACEHOLDER) {
            // The raise depends on the glyphs, so for the placeholder only x is compared here.
            EXPECT_NEAR(f.field.x(), f.x, CLOSE);
        } else {
            expectAt(f.field, f.x, f.y);
        }
        EXPECT_NEAR(f.field.boxWidth(), f.boxWidth, CLOSE);
        EXPECT_NEAR(f.field.boxHeight(), f.boxHeight, CLOSE);
        EXPECT_EQ(f.field.fontName(), f.font);
        EXPECT_NEAR(f.field.fontSize(), f.size, CLOSE);
    }
    for (std::size_t index = 0; index < e.word1Moves.size(); ++index) {
        // The motion pictures lie 55 * s below the top of their word's field: at scale 1 that is
        // 73 for word 1 and, with ch = 344, 227 for word 2.
        expectAt(*e.word1Moves[index], 0, 18 + 55 * s);
        expectAt(*e.word2Moves[index], 0, ch / 2 + 55 * s);
        EXPECT_FALSE(e.word1Moves[index]->parent()) << "a motion picture shows before a roll";
    }

    // The two word areas split the panel into an upper and a lower half. They are placed in the
    // word container like the panel itself, so both use the panel's coordinates and not those of
    // the inset text area.
    expectAt(*e.word1Area, e.backWord->x(), e.backWord->y());
    expectAt(*e.word2Area, e.backWord->x(), e.backWord->y() + wordH / 2);
    expectAt(*e.mediaArea, e.backMedia->x(), 0);
    for (const PlaQuadStr* area : {e.word1Area.get(), e.word2Area.get()}) {
        EXPECT_NEAR(area->width(), wordW, CLOSE);
        EXPECT_NEAR(area->height(), wordH / 2, CLOSE);
    }
    EXPECT_NEAR(e.mediaArea->width(), mediaW, CLOSE);
    EXPECT_NEAR(e.mediaArea->height(), mediaH, CLOSE);
}

TEST_P(ScreenLayoutTest, TheLayoutReportGivesEachElementWhereItIsDrawnInStagePixels) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    // One ratio serves x and y alike, because the logical screen keeps the shape of the device.
    const double ratio = GetParam().width / GetParam().logicalWidth;
    const auto inPixels = [ratio](const DisplayObject& element) {
        // Bounds are taken relative to the scene's target, which adds up the offsets of the
        // containers between and gives logical units.
        const display::Rectangle logical = element.getBounds(ZZZScene::target().get());
        return display::Rectangle{logical.x * ratio, logical.y * ratio, logical.width * ratio,
                                  logical.height * ratio};
    };
    // The order matters as well as the names, since the report is compared index by index. The
    // bare indexes further down rely on it: 1 is the logo, 3 and 4 are the words, 5 is the media
    // panel.
    const std::pair<const char*, const DisplayObject*> expected[] = {
        {"background", e.background.get()},
        {"logo", e.title.get()},
        {"wordPanel", e.backWord.get()},
        {"word1", e.word1Field.get()},
        {"word2", e.word2Field.get()},
        {"mediaPanel", e.backMedia.get()},
        {"media", e.mediaField.get()},
        {"mediaTab", e.buttonDirection.get()},
        {"shareFacebook", e.buttonFacebook.get()},
        {"shareTwitter", e.buttonTwitter.get()},
        {"shareBluesky", e.buttonBluesky.get()},
        {"shareMastodon", e.buttonMastodon.get()},
        {"rollButton", e.buttonRoll.get()},
        {"credit", e.author.get()},
        {"card", e.buttonCard.get()},
        {"hold1", e.holds[ZZZCombination::WORD1].get()},
        {"hold2", e.holds[ZZZCombination::WORD2].get()},
        {"hold3", e.holds[ZZZCombination::MEDIA].get()},
        {"favourite", e.buttonFavourite.get()},
        {"history", e.buttonHistory.get()}};
    const std::vector<platform::ScreenLayout::Element> report = ZZZScene::layoutElements();
    // Stops the test on a different count, because the loop reads expected at every index of the
    // report.
    ASSERT_EQ(report.size(), std::size(expected));
    for (std::size_t index = 0; index < report.size(); ++index) {
        const auto& [name, element] = expected[index];
        SCOPED_TRACE(name);
        EXPECT_EQ(report[index].name, name);
        const display::Rectangle pixels = inPixels(*element);
        EXPECT_NEAR(report[index].bounds.x, pixels.x, 1e-6);
        EXPECT_NEAR(report[index].bounds.y, pixels.y, 1e-6);
        EXPECT_NEAR(report[index].bounds.width, pixels.width, 1e-6);
        EXPECT_NEAR(report[index].bounds.height, pixels.height, 1e-6);
        // This holds for the hidden media too: visible means that the element is part of the
        // display, not that it lies within the screen.
        EXPECT_TRUE(report[index].visible);
    }
    EXPECT_NEAR(report[1].bounds.width, GetParam().width, 1e-6) << "the title spans the stage";
    // The panel sits at the top of its container, so its y is the container's place in pixels.
    // Hidden on 1024 x 768 that is 802 * 0.96 = 769.92, just past the last row.
    EXPECT_NEAR(report[5].bounds.y,
                ratio * (GetParam().mediaShown ? e.mediaContainer->param()->get("yDown")
                                               : e.mediaContainer->param()->get("yUp"))
                            .toNumber(),
                1e-6);

    // While word 1 rolls its field is out of the display, and back once it has arrived.
    runtime.key("1");
    // 15 frames must fall within the roll and the 120 that follow must outlast it, so a change to
    // the roll's timing can break these checks. Word 2 stays in the display, as the key rolls word
    // 1 alone.
    frames(15);
    EXPECT_FALSE(ZZZScene::layoutElements()[3].visible);
    EXPECT_TRUE(ZZZScene::layoutElements()[4].visible);
    frames(120);
    EXPECT_TRUE(ZZZScene::layoutElements()[3].visible);
}

// The reference size, a 16:9 screen that loses logical height, and a 4:3 screen that loses logical
// width, the last with the media shown and hidden.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest,
                         testing::Values(Screen{1280, 800, 1280, 800, true},
                                         Screen{1920, 1080, 1280, 720, true},
                                         Screen{1024, 768, 1024 / 0.96, 800, true},
                                         Screen{1024, 768, 1024 / 0.96, 800, false}));

// 21:9: the elements fit the height, and the title's shade reaches both edges beside it.
class WideScreenLayoutTest : public ApplicationFixture {
protected:
    WideScreenLayoutTest() : ApplicationFixture(wideDevice()) {}

    static platform::DeviceInfo wideDevice() {
        platform::DeviceInfo device;
        device.screenWidth = 2560;
        device.screenHeight = 1080;
        return device;
    }
};

// In pixels the title is 1080 * 16 / 9 = 1920 wide, which leaves (2560 - 1920) / 2 = 320 on each
// side for the edge pieces.
TEST_F(WideScreenLayoutTest, TheElementsFitTheHeightAndTheTitlesShadeReachesTheEdges) {
    ASSERT_GT(bootToScreen(), 0);
    const ZZZScene::Elements& e = ZZZScene::elements();
    const display::DisplayObject& stage = *ZZZScene::target();
    const double width = Def::SCREEN->width();
    const double height = Def::SCREEN->height();
    // Title, edges and background are all measured against the stage, so their places can be
    // compared whatever container they are in.
    const display::Rectangle title = e.title->getBounds(&stage);
    EXPECT_NEAR(title.width, height * 16 / 9, CLOSE) << "as wide as a 16:9 screen of its height";
    EXPECT_NEAR(title.x, (width - title.width) / 2, CLOSE);
    const display::Rectangle left = e.titleEdges[0]->getBounds(&stage);
    const display::Rectangle right = e.titleEdges[1]->getBounds(&stage);
    for (const auto& edge : e.titleEdges) {
        EXPECT_TRUE(edge->visible());
    }
    // Each edge piece must run from the screen's side to the title without a gap or an overlap,
    // and be as high as the title.
    EXPECT_NEAR(left.x, 0, CLOSE);
    EXPECT_NEAR(left.x + left.width, title.x, CLOSE);
    EXPECT_NEAR(right.x, title.x + title.width, CLOSE);
    EXPECT_NEAR(right.x + right.width, width, CLOSE);
    EXPECT_NEAR(left.height, title.height, CLOSE);

    // The background may reach beyond the screen, so it is held to inequalities and left out of
    // the containment loop below.
    const display::Rectangle background = e.background->getBounds(&stage);
    EXPECT_LE(background.x, 0);
    EXPECT_GE(background.x + background.width, width);
    EXPECT_GE(background.y + background.height, height);
    // The report is in stage pixels, so the logical width and height are multiplied by this ratio
    // before they serve as limits.
    const double stagePixels = 2560 / width;
    for (const platform::ScreenLayout::Element& element : ZZZScene::layoutElements()) {
        if (element.name == "background" || element.name == "mediaTab") {
            continue;
        }
        SCOPED_TRACE(element.name);
        EXPECT_GE(element.bounds.x, -1e-6);
        EXPECT_GE(element.bounds.y, -1e-6);
        EXPECT_LE(element.bounds.x + element.bounds.width, width * stagePixels + 1e-6);
        EXPECT_LE(element.bounds.y + element.bounds.height, height * stagePixels + 1e-6);
    }
}

} // namespace
