// Glyphs and atlas frames are parts of a bigger page: drawn on the software renderer from a
// page whose every pixel tells where it lies, each screen pixel must show the page pixel that
// the object's transform maps it to, and nothing may be drawn around the part.

#include "display/BitmapFont.h"
#include "display/FontRegistry.h"
#include "display/Image.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "display/TextureAtlas.h"
#include "platform/sdl/SdlOffscreenDisplay.h"
#include "support/CoordinatePattern.h"
#include "support/FontDescription.h"
#include "support/PixelCompare.h"
#include "support/TestRuntime.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

using namespace display;

namespace {

constexpr int SCREEN_WIDTH = 120;
constexpr int SCREEN_HEIGHT = 90;
constexpr std::uint32_t BLACK = 0x000000FF;

// Where on the page the centre of a screen pixel falls.
using ToPage = std::function<Point(double x, double y)>;

// An object at (x, y) on the screen, scaled, showing the page from (pageX, pageY).
ToPage placedAt(double x, double y, double pageX, double pageY, double scaleX = 1,
                double scaleY = 1) {
    return [=](double screenX, double screenY) {
        return Point{pageX + (screenX - x) / scaleX, pageY + (screenY - y) / scaleY};
    };
}

struct DrawnPart {
    Rectangle onScreen; // whole pixels
    ToPage toPage;
    // Page pixels a read may be off by: the renderer's triangle sampler rounds turned
    // geometry to the neighbouring pixel here and there.
    int pageSlack = 0;
};

class SourceRegionTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        screen = platform::SdlOffscreenDisplay::create(SCREEN_WIDTH, SCREEN_HEIGHT, error);
        ASSERT_NE(screen, nullptr) << error;
    }

    std::shared_ptr<Texture> texture(const PixelBuffer& pixels) {
        return Texture::fromSource(screen->gpu().createTexture(pixels));
    }

    // Each pixel of each part shows the pattern where its centre falls on the page (within
    // the rounding of a filtered read), and every other pixel of the screen stays black.
    testing::AssertionResult drawnExactly(const std::vector<DrawnPart>& parts) {
        std::ostringstream faults;
        int count = 0;
        for (int y = 0; y < SCREEN_HEIGHT; ++y) {
            for (int x = 0; x < SCREEN_WIDTH; ++x) {
                const std::uint32_t actual = screen->pixel(x, y);
                const DrawnPart* part = partAt(parts, x, y);
                const std::uint32_t expected =
                    part ? patternAt(part->toPage(x + 0.5, y + 0.5)) : BLACK;
                const int tolerance = 2 + (part ? part->pageSlack * coordinate_pattern::STEP : 0);
                if (!channelsNear(actual, expected, tolerance) && ++count <= 5) {
                    faults << std::hex << "\n  at (" << std::dec << x << ", " << y << "): 0x"
                           << std::hex << actual << ", expected 0x" << expected;
                }
            }
        }
        if (count == 0) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << count << " pixels differ" << faults.str();
    }

    std::unique_ptr<platform::SdlOffscreenDisplay> screen;
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    TestRuntime runtime;

private:
    static const DrawnPart* partAt(const std::vector<DrawnPart>& parts, int x, int y) {
        for (const DrawnPart& part : parts) {
            if (part.onScreen.contains(Point{x + 0.5, y + 0.5})) {
                return &part;
            }
        }
        return nullptr;
    }

    // The pattern rises linearly, so a filtered read between two page pixels gives the value
    // of the position itself.
    static std::uint32_t patternAt(Point page) {
        const auto channel = [](double at) {
            return static_cast<std::uint32_t>(
                std::lround(std::max(0.0, (at - 0.5) * coordinate_pattern::STEP)));
        };
        return channel(page.x) << 24 | channel(page.y) << 16 | 0x8000 | 0xFF;
    }
};

// ---- glyphs ----

struct FontPageCase {
    const char* name;
    Point pageAt; // where the font's page lies in the picture the page texture is cut from
};

void PrintTo(const FontPageCase& page, std::ostream* out) {
    *out << page.name;
}

class GlyphRegionTest : public SourceRegionTest,
                        public testing::WithParamInterface<FontPageCase> {};

TEST_P(GlyphRegionTest, EachGlyphShowsItsOwnRectangleOfThePage) {
    const Point at = GetParam().pageAt;
    const std::shared_ptr<Texture> picture = texture(
        coordinate_pattern::picture(static_cast<int>(at.x) + 64, static_cast<int>(at.y) + 32));
    const std::shared_ptr<Texture> page =
        at.x == 0 && at.y == 0 ? picture
                               : Texture::fromRegion(picture, Rectangle{at.x, at.y, 64, 32});
    FontRegistry::registerFont(BitmapFont::create(page, fontDescription("pattern")));
    auto text = std::make_shared<TextField>(60, 20, "V A", "pattern");
    text->setHorizontalAlign(HorizontalAlign::Left);
    text->setVerticalAlign(VerticalAlign::Top);
    text->setX(20);
    text->setY(30);
    root->addChild(text);
    screen->gpu().drawTree(*root);
    FontRegistry::unregisterFont("pattern");

    // "V" (page x 10, no offset) at the pen, then the space's 5 after V's advance of 9, then
    // "A" (page x 0, offset 1); both 8 x 10, two below the top.
    EXPECT_TRUE(drawnExactly({
        {Rectangle{20, 32, 8, 10}, placedAt(20, 32, at.x + 10, at.y)},
        {Rectangle{35, 32, 8, 10}, placedAt(35, 32, at.x, at.y)},
    }));
}

INSTANTIATE_TEST_SUITE_P(Pages, GlyphRegionTest,
                         testing::Values(FontPageCase{"aWholePicture", {0, 0}},
                                         FontPageCase{"aPartOfABiggerPicture", {24, 12}}));

// ---- atlas frames ----

constexpr const char* ATLAS = R"(<TextureAtlas imagePath="pattern.png">
    <SubTexture name="plain" x="16" y="8" width="12" height="10"/>
    <SubTexture name="trimmed" x="36" y="20" width="10" height="12"
                frameX="-3" frameY="-2" frameWidth="16" frameHeight="16"/>
</TextureAtlas>)";

struct FramePlacement {
    const char* name;
    const char* frame;
    std::function<void(Image&)> place;
    DrawnPart expected;
};

void PrintTo(const FramePlacement& placement, std::ostream* out) {
    *out << placement.name;
}

// The page with one transparent pixel, far from the frames, so that it is not opaque as a
// whole and its frames take the drawing paths of pictures with transparency.
PixelBuffer pageWithATransparentCorner() {
    PixelBuffer pixels = coordinate_pattern::picture(64, 64);
    pixels.setPixel(63, 63, 0);
    return pixels;
}

class AtlasFrameRegionTest : public SourceRegionTest,
                             public testing::WithParamInterface<std::tuple<FramePlacement, bool>> {
};

TEST_P(AtlasFrameRegionTest, TheFrameShowsItsRectangleOfThePage) {
    const auto& [placement, opaquePartsUnblended] = GetParam();
    screen->setOpaquePartsUnblended(opaquePartsUnblended);
    const TextureAtlas atlas(texture(pageWithATransparentCorner()), ATLAS, {});
    auto image = std::make_shared<Image>(atlas.getTexture(placement.frame));
    placement.place(*image);
    root->addChild(image);
    screen->gpu().drawTree(*root);
    EXPECT_TRUE(drawnExactly({placement.expected}));
}

INSTANTIATE_TEST_SUITE_P(
    Placements, AtlasFrameRegionTest,
    testing::Combine(
        testing::Values(
            FramePlacement{"onWholePixels",
                           "plain",
                           [](Image& i) { i.setX(10), i.setY(20); },
                           {Rectangle{10, 20, 12, 10}, placedAt(10, 20, 16, 8)}},
            // The trimmed frame keeps its untrimmed place: its pixels start 3 and 2 further.
            FramePlacement{"trimmed",
                           "trimmed",
                           [](Image& i) { i.setX(40), i.setY(40); },
                           {Rectangle{43, 42, 10, 12}, placedAt(43, 42, 36, 20)}},
            FramePlacement{"enlarged",
                           "plain",
                           [](Image& i) { i.setX(30), i.setY(20), i.setScaleX(2), i.setScaleY(3); },
                           {Rectangle{30, 20, 24, 30}, placedAt(30, 20, 16, 8, 2, 3)}},
            FramePlacement{
                "mirrored",
                "plain",
                [](Image& i) { i.setX(90), i.setY(70), i.setScaleX(-1), i.setScaleY(-1); },
                {Rectangle{78, 60, 12, 10}, placedAt(90, 70, 16, 8, -1, -1)}},
            // A quarter turn clockwise around the origin: the frame's rows become columns
            // running leftwards from x 60.
            FramePlacement{"turned",
                           "plain",
                           [](Image& i) { i.setX(60), i.setY(10), i.setRotation(90); },
                           {Rectangle{50, 10, 10, 12},
                            [](double x, double y) { return Point{16 + (y - 10), 8 + (60 - x)}; },
                            1}}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<FramePlacement, bool>>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_opaquePartsUnblended" : "_blendedWhole");
    });

} // namespace
