#include "appRun_ZZZ/ZZZScene.h"
#include "display/PixelBuffer.h"
#include "display/TextField.h"
#include "integration/ApplicationFixture.h"
#include "plug/gpu/element/PlaButtonStr.h"
#include "root/gpu/PlaQuadStr.h"
#include "root/gpu/PlaSpriteStr.h"
#include "support/FileContents.h"
#include "support/PixelCompare.h"
#include "vexa/bilumoStr/Lu2StrImage.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using display::DisplayObject;
using display::PixelBuffer;
using display::Rectangle;

// Pixels are packed as 0xRRGGBBAA: shift 24 is red, 16 green, 8 blue and 0 alpha. For 0xFF8040C0,
// shift 16 gives 0x80.
int channel(std::uint32_t rgba, int shift) {
    return static_cast<int>(rgba >> shift & 0xFF);
}

// The tolerance leaves room for the renderer rounding its blending differently from blend() below.
bool near(std::uint32_t actual, std::uint32_t expected, int tolerance = 3) {
    return channelsNear(actual, expected, tolerance);
}

// `source` (alpha not premultiplied) drawn over the opaque `under`.
std::uint32_t blend(std::uint32_t source, std::uint32_t under) {
    const double alpha = channel(source, 0) / 255.0;
    // Starts with full alpha because the result lies on an opaque ground; the loop fills in only
    // the three colours.
    std::uint32_t result = 0xFF;
    for (int shift = 8; shift < 32; shift += 8) {
        const double mixed = channel(source, shift) * alpha + channel(under, shift) * (1 - alpha);
        // Adding 0.5 rounds to nearest. A channel of 200 at alpha 0x80 over 100 gives 100.39 +
        // 49.80 = 150.20, stored as 150.
        result |= static_cast<std::uint32_t>(mixed + 0.5) << shift;
    }
    return result;
}

// Strictly above 240 in each colour, so the faint edges of smoothed glyphs do not count. Alpha is
// ignored.
bool isWhite(std::uint32_t rgba) {
    return channel(rgba, 24) > 0xF0 && channel(rgba, 16) > 0xF0 && channel(rgba, 8) > 0xF0;
}

// The right and bottom edges are excluded, so a point on the border of two adjoining areas belongs
// to one of them.
bool inside(const Rectangle& area, double x, double y) {
    return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
}

// The real screen at 1280 x 800 in one language, checked by its pixels against the pictures
// it is made of.
class ScreenPicturesTest : public ApplicationFixture,
                           public testing::WithParamInterface<std::string> {
protected:
    ScreenPicturesTest() : ApplicationFixture(inLanguage(GetParam())) {}

    void SetUp() override {
        ASSERT_GT(bootToScreen(), 0);
        // The tests read pixels at once, so frames have to be drawn after the boot.
        frames(2);
    }

    // The decoded pixels of a picture file of the application.
    PixelBuffer picture(const std::string& name) {
        std::shared_ptr<PixelBuffer> decoded;
        // The result arrives through a callback that writes the local `decoded` by reference. It
        // has to be delivered before this function returns, which is what deliverDecoded() is
        // called for.
        display->gpu().decodePicture(
            fileContents(std::string(ZIBBO_ASSETS_DIR) + "/ZZZ/image/" + name + ".png"),
            [&](std::shared_ptr<PixelBuffer> pixels, std::string) { decoded = pixels; });
        display->deliverDecoded();
        // ASSERT cannot be used in a function that returns a value, so a failure is recorded and
        // an empty buffer is returned.
        EXPECT_TRUE(decoded) << name;
        return decoded ? *decoded : PixelBuffer();
    }

    // The pixels of the picture, on a grid, drawn over the background where the element
    // shows them at its place and scale, except where one of `covering` lies over or under it.
    void expectShown(const std::string& name, const DisplayObject& element,
                     std::initializer_list<Rectangle> covering = {}) {
        const PixelBuffer pixels = picture(name);
        const PixelBuffer background = picture("background");
        const Rectangle bounds = element.getBounds(nullptr);
        // One factor serves both axes, which relies on pictures being scaled evenly.
        const double scale = bounds.width / pixels.width;
        int checked = 0;
        int wrong = 0;
        // Steps of 3 rows and 7 columns keep the check quick; starting at 1 leaves out the
        // outermost row and column.
        for (int py = 1; py < pixels.height; py += 3) {
            for (int px = 1; px < pixels.width; px += 7) {
                const std::uint32_t source = pixels.pixel(px, py);
                const double x = bounds.x + px * scale;
                const double y = bounds.y + py * scale;
                // Skips pixels less than about half opaque, points beyond the right or bottom of
                // the screen, and places where another element changes the colour.
                if ((source & 0xFF) < 0x80 || x >= 1280 || y >= 800 ||
                    std::any_of(covering.begin(), covering.end(),
                                [&](const Rectangle& over) { return inside(over, x, y); })) {
                    continue;
                }
                ++checked;
                const int sx = static_cast<int>(x);
                const int sy = static_cast<int>(y);
                // The background is read at screen coordinates, which presumes it is drawn
                // unscaled from the top left corner.
                wrong +=
                    near(display->pixel(sx, sy), blend(source, background.pixel(sx, sy))) ? 0 : 1;
            }
        }
        // Without this, a picture whose pixels were all skipped would pass with no differences.
        EXPECT_GT(checked, 10) << name;
        EXPECT_EQ(wrong, 0) << name << ": " << wrong << " of " << checked << " pixels differ";
    }

    // The white pixels of the screen in a text field's box: some, spread evenly about the
    // middle of the box.
    void expectTextCentredIn(const display::TextField& field) {
        const Rectangle box = field.getBounds(nullptr);
        long count = 0;
        // The extremes start reversed, so the first white pixel sets both.
        int left = 1280;
        int right = 0;
        for (int y = static_cast<int>(box.y); y < box.y + box.height; ++y) {
            for (int x = static_cast<int>(box.x); x < box.x + box.width; ++x) {
                if (isWhite(display->pixel(x, y))) {
                    ++count;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        // This must stop the helper: with no white pixel the mean below would be (1280 + 0) / 2 =
        // 640, exactly the middle of the centred boxes, and missing text would pass as centred.
        ASSERT_GT(count, 40) << "no text drawn in the box of " << field.text();
        // Fonts centre a line by its advances, which can end beyond the last glyph's ink.
        EXPECT_NEAR((left + right) / 2.0, box.x + box.width / 2, 0.15 * field.fontSize())
            << field.text() << " is not centred";
    }

    static Rectangle boundsOf(const DisplayObject& element) { return element.getBounds(nullptr); }
};

TEST_P(ScreenPicturesTest, ThePicturesStandWhereTheLayoutPutsThem) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    EXPECT_EQ(e.layout.scale, 1);
    const display::Point wordArea = e.wordTextArea->localToGlobal({0, 0});
    const Rectangle mediaPanel = boundsOf(*e.backMedia);
    expectShown("title", *e.title);
    expectShown("buttonRoll_up", *e.buttonRoll);
    expectShown("author_" + GetParam(), *e.author);
    expectShown("buttonFacebook", *e.buttonFacebook);
    expectShown("buttonTwitter", *e.buttonTwitter);
    expectShown("buttonBluesky", *e.buttonBluesky);
    expectShown("buttonMastodon", *e.buttonMastodon);
    expectShown("backWord", *e.backWord,
                {Rectangle{wordArea.x, wordArea.y, e.wordTextArea->clipRect()->width,
                           e.wordTextArea->clipRect()->height},
                 mediaPanel});
    const Rectangle mediaText = e.mediaField->textBounds();
    const Rectangle mediaField = boundsOf(*e.mediaField);
    expectShown("backMedia", *e.backMedia,
                {boundsOf(*e.backWord), boundsOf(*e.buttonDirection),
                 Rectangle{mediaField.x + mediaText.x, mediaField.y + mediaText.y, mediaText.width,
                           mediaText.height}});
    expectShown("buttonDirection", *e.buttonDirection, {mediaPanel});

    // The corners and the centring, in screen pixels.
    EXPECT_EQ(boundsOf(*e.buttonRoll).x, 1280 - 200 - 20);
    EXPECT_EQ(boundsOf(*e.buttonRoll).y, 800 - 200 - 20);
    EXPECT_EQ(boundsOf(*e.author).x, 20);
    EXPECT_EQ(boundsOf(*e.backWord).x, (1280 - 1120) / 2);
    EXPECT_EQ(boundsOf(*e.backWord).y, 800 / 2 - 370 / 2 - 100);
    EXPECT_EQ(mediaPanel.y, boundsOf(*e.backWord).y + 370 - 40);
}

TEST_P(ScreenPicturesTest, TheThreeTextsAreDrawnCentredInTheirBoxes) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    expectTextCentredIn(*e.word1Field);
    expectTextCentredIn(*e.word2Field);
    expectTextCentredIn(*e.mediaField);
    // Rolled, the words are the lists' own and are drawn too.
    tapOn(*e.buttonRoll);
    // Long enough for the roll to end, so that the fields are back in place of the motion
    // pictures.
    frames(120);
    EXPECT_NE(e.word1Field->text(), "...");
    expectTextCentredIn(*e.word1Field);
    expectTextCentredIn(*e.word2Field);
    expectTextCentredIn(*e.mediaField);
}

TEST_P(ScreenPicturesTest, AFrameInTheMiddleOfARollShowsTheLanguagesStrip) {
    const ZZZScene::Elements& e = ZZZScene::elements();
    const display::Point area = e.wordTextArea->localToGlobal({0, 0});
    const Rectangle clip{area.x, area.y, e.wordTextArea->clipRect()->width,
                         e.wordTextArea->clipRect()->height};
    // What lies under word 1's text at rest.
    std::vector<std::uint32_t> rest;
    for (int y = 0; y < 800; ++y) {
        for (int x = 0; x < 1280; ++x) {
            rest.push_back(display->pixel(x, y));
        }
    }
    tapOn(*e.word1Area);
    bool spinning = false;
    for (int count = 0; count < 60 && !spinning; ++count) {
        frame();
        spinning = e.word1Text->getChildIndex(*e.word1Field) < 0 && e.word1Text->x() < 200 &&
                   e.word1Text->x() > -200;
    }
    ASSERT_TRUE(spinning) << "no frame showed the spinning strip near the middle";
    ASSERT_EQ(e.word1Text->numChildren(), 2) << "the strip spins as two copies side by side";
    int checked = 0;
    int wrong = 0;
    int outside = 0;
    for (int copy = 0; copy < 2; ++copy) {
        const auto shown = std::dynamic_pointer_cast<Lu2StrImage>(e.word1Text->getChildAt(copy));
        ASSERT_TRUE(shown);
        EXPECT_NE(shown->textureId().find("wordMove_" + std::string(GetParam())), std::string::npos)
            << "the strip of another language's words: " << shown->textureId();
        const PixelBuffer pixels = picture(shown->textureId());
        const Rectangle bounds = shown->getBounds(nullptr);
        EXPECT_EQ(bounds.y, area.y + 18 + 55) << "the strip stands 55 below word 1's field";
        // Inside the clipped area and away from the text that was there, the screen shows the
        // strip drawn over what lay under it; outside the area, nothing of it.
        const int neighbours[] = {0, -1, 1, -2, 2};
        for (int py = 0; py < pixels.height; py += 2) {
            for (int px = 0; px < pixels.width; px += 5) {
                const std::uint32_t source = pixels.pixel(px, py);
                const int x = static_cast<int>(bounds.x + px);
                const int y = static_cast<int>(bounds.y + py);
                // Where the copies meet, a pixel may take the other copy's texel.
                const bool seam = px < 2 || px >= pixels.width - 2;
                if ((source & 0xFF) < 0x80 || x < 0 || x >= 1280 || seam) {
                    continue;
                }
                const std::uint32_t under = rest[static_cast<std::size_t>(y * 1280 + x)];
                if (!inside(clip, x, y)) {
                    outside += display->pixel(x, y) == under ? 0 : 1;
                } else if (!isWhite(under)) {
                    ++checked;
                    // The strip's letters change fast along the move, and the rasteriser's
                    // texture interpolation over the strip's long quad may land a texel or two
                    // aside.
                    const std::uint32_t drawn = display->pixel(x, y);
                    const bool matches =
                        std::any_of(std::begin(neighbours), std::end(neighbours), [&](int dx) {
                            const int at = std::clamp(px + dx, 0, pixels.width - 1);
                            return near(drawn, blend(pixels.pixel(at, py), under), 4);
                        });
                    wrong += matches ? 0 : 1;
                }
            }
        }
    }
    EXPECT_GT(checked, 100);
    EXPECT_LE(wrong, checked / 100) << wrong << " of " << checked << " pixels differ";
    EXPECT_EQ(outside, 0) << "the picture shows outside the clipped area";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ScreenPicturesTest, testing::Values("en", "fr"));

} // namespace
