/*
 * Draws display trees into an offscreen SDL target and reads single pixels back to check pictures,
 * text, render textures and decoding. A picture is decoded either with a callback, which runs when
 * the test calls deliverDecoded(), or ahead, where take() hands over the result. Through
 * TextureService a file read has to be released first by the test runtime and then delivered. The
 * last fixture draws one tree twice, with and without blending of opaque parts, and requires the
 * same pixels.
 */
#include "platform/sdl/SdlOffscreenDisplay.h"

#include "display/BitmapFont.h"
#include "display/FontRegistry.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/RenderTexture.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "display/TextureService.h"
#include "support/FileContents.h"
#include "support/FontDescription.h"
#include "support/PixelCompare.h"
#include "support/PngHeader.h"
#include "support/TestRuntime.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

using namespace display;

namespace {

constexpr std::uint32_t BLACK = 0x000000FF;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;
constexpr std::uint32_t RED = 0xFF0000FF;

// Each channel within `tolerance` of the expected one.
testing::AssertionResult near(std::uint32_t actual, std::uint32_t expected, int tolerance = 2) {
    // The default of 2 leaves room for rounding: white at half alpha over black may come out as
    // 127 or 128.
    if (channelsNear(actual, expected, tolerance)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << std::hex << "pixel 0x" << actual << ", expected 0x" << expected;
}

class SdlOffscreenDisplayTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        screen = platform::SdlOffscreenDisplay::create(100, 80, error);
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use the
        // screen without checking it.
        ASSERT_NE(screen, nullptr) << error;
    }

    std::shared_ptr<Texture> picture(int width, int height, std::uint32_t rgba) {
        return Texture::fromSource(screen->gpu().createTexture(PixelBuffer(width, height, rgba)));
    }

    // Later pictures lie over earlier ones, as each is added at the end of the root's children.
    std::shared_ptr<Image> imageAt(std::shared_ptr<Texture> texture, double x, double y) {
        auto image = std::make_shared<Image>(std::move(texture));
        image->setX(x);
        image->setY(y);
        root->addChild(image);
        return image;
    }

    // Declared first and so destroyed last, after the screen and the root.
    TestRuntime runtime;
    std::unique_ptr<platform::SdlOffscreenDisplay> screen;
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
};

TEST_F(SdlOffscreenDisplayTest, DrawsPicturesTintsClipsAndBlending) {
    imageAt(picture(20, 20, RED), 10, 10);
    auto tinted = imageAt(picture(10, 10, WHITE), 40, 10);
    tinted->setColor(0x0000FF);
    // Scaled to 20 x 20, it covers x 40 to 59. That is why the pixel at 55 is blue and the one at
    // 62 is black.
    tinted->setScaleX(2);
    tinted->setScaleY(2);
    auto quad = std::make_shared<Quad>(10, 10, 0x00FF00);
    quad->setX(70);
    quad->setY(10);
    root->addChild(quad);
    // Half alpha from the image here, and from the pixels themselves in the next picture. Both
    // must give the same grey over black.
    imageAt(picture(10, 10, WHITE), 10, 40)->setAlpha(0.5);
    imageAt(picture(10, 10, 0xFFFFFF80), 70, 40); // half-transparent pixels

    // "AVAV" from x 31 in a text area clipped at x 42: the first "A" and part of the "V".
    FontRegistry::registerFont(
        BitmapFont::create(picture(64, 32, WHITE), fontDescription("screen")));
    auto area = std::make_shared<Sprite>();
    area->setX(30);
    area->setY(45);
    // In the area's own coordinates, so on the screen it reaches from x 30 up to, but not
    // including, 42: the pixel at 41 still shows text, while those at 44 and 52 are cut off.
    area->setClipRect(Rectangle{0, 0, 12, 20});
    auto text = std::make_shared<TextField>(12, 20, "AVAV", "screen");
    text->setHorizontalAlign(HorizontalAlign::Left);
    text->setVerticalAlign(VerticalAlign::Top);
    area->addChild(text);
    root->addChild(area);

    screen->gpu().drawTree(*root);
    EXPECT_TRUE(near(screen->pixel(20, 20), RED));
    EXPECT_TRUE(near(screen->pixel(5, 5), BLACK));
    EXPECT_TRUE(near(screen->pixel(55, 25), 0x0000FFFF));
    EXPECT_TRUE(near(screen->pixel(62, 25), BLACK));
    EXPECT_TRUE(near(screen->pixel(75, 15), 0x00FF00FF));
    EXPECT_TRUE(near(screen->pixel(15, 45), 0x808080FF));
    EXPECT_TRUE(near(screen->pixel(75, 45), 0x808080FF));
    EXPECT_TRUE(near(screen->pixel(35, 50), WHITE));
    EXPECT_TRUE(near(screen->pixel(41, 50), WHITE));
    EXPECT_TRUE(near(screen->pixel(44, 50), BLACK));
    EXPECT_TRUE(near(screen->pixel(52, 50), BLACK));
    // The registry is reached through static functions and outlives the test, so the font, whose
    // texture comes from this screen, is taken out again.
    FontRegistry::unregisterFont("screen");
}

TEST_F(SdlOffscreenDisplayTest, ARenderTextureGivesBackWhatWasDrawnIntoItAndLeavesTheScreen) {
    imageAt(picture(100, 80, 0x204060FF), 0, 0);
    screen->gpu().drawTree(*root);
    const std::uint32_t screenBefore = screen->pixel(5, 5);

    std::shared_ptr<RenderTexture> texture = RenderTexture::create(screen->gpu(), 30, 20);
    ASSERT_NE(texture, nullptr);
    auto drawn = std::make_shared<Sprite>();
    auto quad = std::make_shared<Quad>(10, 5, 0xFF8000);
    quad->setX(4);
    quad->setY(3);
    drawn->addChild(quad);
    // Scaling by 2 covers the position too: the quad of 10 x 5 at (4, 3) fills x 8 to 27 and y 6
    // to 15. The pixels checked below are its first and last corners and their neighbours just
    // outside.
    texture->draw(*drawn, Matrix::scaling(2, 2));
    const std::optional<PixelBuffer> pixels = texture->readPixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 30);
    EXPECT_EQ(pixels->height, 20);
    // Rows from the top, red, green, blue, alpha: the quad at twice its size, transparent around.
    EXPECT_TRUE(near(pixels->pixel(8, 6), 0xFF8000FF));
    EXPECT_TRUE(near(pixels->pixel(27, 15), 0xFF8000FF));
    EXPECT_EQ(pixels->pixel(7, 6) & 0xFF, 0u);
    EXPECT_EQ(pixels->pixel(28, 16) & 0xFF, 0u);
    // Drawing into the texture must leave the screen's pixels alone and the screen readable as
    // before.
    EXPECT_TRUE(near(screen->pixel(5, 5), screenBefore)) << "the screen is no target";
    texture->dispose();
    EXPECT_FALSE(texture->readPixels()) << "nothing to read once disposed";
}

TEST_F(SdlOffscreenDisplayTest, ARotatedAndPivotedPictureTurnsAroundItsPivot) {
    auto image = imageAt(picture(40, 10, RED), 50, 40);
    image->setPivotX(20);
    image->setPivotY(5);
    // The rotated picture covers x 45 to 54 and y 20 to 59. The pixel at (65, 40) lay inside it
    // before the turn, so black there shows that it did turn.
    image->setRotation(90); // now 10 wide and 40 high around (50, 40)
    screen->gpu().drawTree(*root);
    EXPECT_TRUE(near(screen->pixel(50, 25), RED));
    EXPECT_TRUE(near(screen->pixel(50, 55), RED));
    EXPECT_TRUE(near(screen->pixel(65, 40), BLACK));
}

// Taller than the rows converted at once on the way to the texture: every band lands in its
// place.
class DecodeTest : public SdlOffscreenDisplayTest {
protected:
    std::string pngOfTheScreen() {
        // The name is one of this process's own, so tests running side by side do not overwrite
        // each other's picture.
        const std::string path = temporaryFileOfThisProcess("zibbo-offscreen.png");
        EXPECT_TRUE(screen->savePng(path));
        return fileContents(path);
    }
    // A service loading "red.png", a picture of the screen drawn red, as "red".
    std::shared_ptr<TextureService> loadRed(TextureService::ProgressCall progress = {}) {
        imageAt(picture(100, 80, RED), 0, 0);
        screen->gpu().drawTree(*root);
        runtime.addFile("red.png", pngOfTheScreen());
        // The red image was needed only to make the file. Left in the root, it would turn the
        // screen red by itself and hide a texture that failed to load.
        root->removeChildren();
        runtime.setGpuDisplay(&screen->gpu());
        auto service = std::make_shared<TextureService>(runtime.displayHost());
        service->enqueue("red.png", "red");
        // Only starts the load: a test has to call releaseAllReads() to let the file arrive and
        // deliverDecoded() to receive its picture.
        service->loadQueue(std::move(progress));
        return service;
    }
};

TEST_F(DecodeTest, PicturesAreDecodedOffTheMainThreadAndDeliveredLater) {
    imageAt(picture(100, 80, RED), 0, 0);
    screen->gpu().drawTree(*root);
    std::shared_ptr<PixelBuffer> decoded;
    std::string brokenError;
    bool delivered = false;
    screen->gpu().decodePicture(pngOfTheScreen(),
                                [&](std::shared_ptr<PixelBuffer> pixels, std::string) {
                                    decoded = pixels;
                                    delivered = true;
                                });
    screen->gpu().decodePicture("not a picture",
                                [&](std::shared_ptr<PixelBuffer> pixels, std::string error) {
                                    // A picture that cannot be decoded is still reported, with
                                    // null pixels and a text, so a caller waiting for its callback
                                    // is not left hanging.
                                    EXPECT_EQ(pixels, nullptr);
                                    brokenError = error;
                                });
    // Neither decoding may report before deliverDecoded(), however quickly it finished.
    EXPECT_FALSE(delivered);
    screen->deliverDecoded();
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width, 100);
    // Compared exactly, since PNG keeps every pixel as it was.
    EXPECT_EQ(decoded->pixel(50, 40), RED);
    EXPECT_FALSE(brokenError.empty());
}

TEST_F(DecodeTest, LoadedTexturesComeBackAfterADeviceReset) {
    double last = 0;
    auto service = loadRed([&](double ratio) { last = ratio; });
    runtime.releaseAllReads();
    screen->deliverDecoded();
    // The ratio reaches 1 only with the whole queue loaded, so the texture asked for next is
    // there.
    ASSERT_EQ(last, 1);
    imageAt(service->getTexture("red"), 0, 0);
    screen->gpu().drawTree(*root);
    EXPECT_TRUE(near(screen->pixel(10, 10), RED));

    screen->resetDevice();
    screen->gpu().drawTree(*root);
    EXPECT_FALSE(near(screen->pixel(10, 10), RED)); // the pixels are gone until restored
    // By now the service wants the file again. Once it is read and delivered, the image that has
    // been in the root all along shows its pixels without being given a new texture.
    runtime.releaseAllReads();
    screen->deliverDecoded();
    screen->gpu().drawTree(*root);
    EXPECT_TRUE(near(screen->pixel(10, 10), RED));
}

// A file of a few hundred bytes that names a picture of 30000 x 30000 pixels, 3.6 GB of them: it
// is refused from its header, whichever way it is asked for, and the load goes on without it.
TEST_F(DecodeTest, APictureBeyondTheLimitFailsFromItsHeaderAndTheLoadGoesOn) {
    imageAt(picture(100, 80, RED), 0, 0);
    screen->gpu().drawTree(*root);
    const std::string red = pngOfTheScreen();
    // Only the stated size changes, and the data stays that of the 100 x 80 picture, so a refusal
    // that names 30000 x 30000 must come from the header.
    const std::string huge = withPngSize(red, 30000, 30000);
    const std::string refusal = "the picture is 30000 x 30000 pixels";
    runtime.addFile("huge.png", huge);
    runtime.addFile("red.png", red);
    runtime.setGpuDisplay(&screen->gpu());
    std::vector<std::string> reports;
    TextureService service(runtime.displayHost(),
                           [&](std::string_view report) { reports.emplace_back(report); });
    service.enqueue("huge.png", "huge");
    service.enqueue("red.png", "red");
    double last = 0;
    service.loadQueue([&](double ratio) { last = ratio; });
    runtime.releaseAllReads();
    screen->deliverDecoded();
    // The refused picture counts as dealt with. Otherwise the ratio would stop short of 1 and a
    // caller waiting for the end of the load would wait for ever.
    EXPECT_EQ(last, 1);
    EXPECT_TRUE(service.getTexture("red")->isDrawable());
    // The name still yields a texture, only one that cannot be drawn, so callers need no null
    // check for a picture that failed.
    ASSERT_NE(service.getTexture("huge"), nullptr);
    EXPECT_FALSE(service.getTexture("huge")->isDrawable());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].starts_with("cannot load the picture 'huge.png': " + refusal))
        << reports[0];

    std::string pictureError;
    screen->gpu().decodePicture(huge, [&](std::shared_ptr<PixelBuffer> pixels, std::string why) {
        EXPECT_EQ(pixels, nullptr);
        pictureError = std::move(why);
    });
    screen->deliverDecoded();
    EXPECT_TRUE(pictureError.starts_with(refusal)) << pictureError;
    std::string aheadError;
    // The decoding ahead has no callback: take() returns null and puts the reason into the string
    // passed to it.
    EXPECT_EQ(screen->gpu().decodeTextureAhead(huge)->take(aheadError), nullptr);
    EXPECT_TRUE(aheadError.starts_with(refusal)) << aheadError;
}

// A picture of 300 x 400 whose every pixel tells where it lies, as pixels and as a PNG file.
class PatternTest : public DecodeTest {
protected:
    static std::uint32_t at(int x, int y) {
        // Red and green hold the low bytes of x and y, and blue holds what exceeds them, so no two
        // pixels are alike. For (299, 399) red is 43, green 143 and blue 1 + 1 x 4 = 5, giving
        // 0x2B8F05FF.
        return static_cast<std::uint32_t>(x % 256) << 24 |
               static_cast<std::uint32_t>(y % 256) << 16 |
               static_cast<std::uint32_t>(y / 256 + x / 256 * 4) << 8 | 0xFF;
    }
    static PixelBuffer patternPixels() {
        PixelBuffer pixels(300, 400);
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                pixels.setPixel(x, y, at(x, y));
            }
        }
        return pixels;
    }
    std::string patternPng() {
        std::string error;
        // A display of the pattern's own size, since the fixture's screen of 100 x 80 would save
        // only a corner of it.
        auto pattern = platform::SdlOffscreenDisplay::create(300, 400, error);
        EXPECT_NE(pattern, nullptr) << error;
        Sprite holder;
        holder.addChild(std::make_shared<Image>(
            Texture::fromSource(pattern->gpu().createTexture(patternPixels()))));
        pattern->gpu().drawTree(holder);
        const std::string path = temporaryFileOfThisProcess("zibbo-pattern.png");
        EXPECT_TRUE(pattern->savePng(path));
        return fileContents(path);
    }
    // The texture drawn at (0, -top) shows the pattern from row `top`.
    void expectPattern(const std::shared_ptr<TextureSource>& source) {
        // Leaves only this helper on failure, and the calling test goes on.
        ASSERT_NE(source, nullptr);
        auto image = imageAt(Texture::fromSource(source), 0, 0);
        // The screen shows 80 rows at a time. These positions cover the rows 0 to 79, 150 to 229
        // and 320 to 399, so the first and the last row of the picture are both checked.
        for (const int top : {0, 150, 320}) {
            image->setY(-top);
            screen->gpu().drawTree(*root);
            for (const int y : {0, 40, 79}) {
                for (const int x : {0, 33, 99}) {
                    // Exact, without tolerance: the pattern is opaque and drawn pixel on pixel, so
                    // a row in the wrong place shows at once.
                    EXPECT_EQ(screen->pixel(x, y), at(x, y + top)) << x << "," << y + top;
                }
            }
        }
    }
};

TEST_F(PatternTest, ALargePictureReachesItsTextureRowForRow) {
    expectPattern(screen->gpu().createTexture(patternPixels()));
}

TEST_F(PatternTest, APictureDecodedIntoItsTextureShowsEveryRow) {
    const std::string png = patternPng();
    std::shared_ptr<TextureSource> decoded;
    // Starts with a text so that the empty error expected later proves that the callback has run.
    std::string error = "not delivered";
    screen->gpu().decodeTexture(png, [&](std::shared_ptr<TextureSource> source, std::string why) {
        decoded = std::move(source);
        error = std::move(why);
    });
    EXPECT_EQ(decoded, nullptr) << "delivered inside the call";
    screen->deliverDecoded();
    EXPECT_EQ(error, "");
    expectPattern(decoded);
}

TEST_F(PatternTest, APictureDecodedAheadIntoItsTextureShowsEveryRow) {
    std::shared_ptr<TextureDecode> ahead = screen->gpu().decodeTextureAhead(patternPng());
    // Started before the first one is taken, so a failing decode is under way beside a good one
    // and must not disturb it.
    std::shared_ptr<TextureDecode> broken = screen->gpu().decodeTextureAhead("not a picture");
    std::string error;
    // No deliverDecoded() is needed on this path, as take() itself hands over the finished
    // texture.
    expectPattern(ahead->take(error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(broken->take(error), nullptr);
    EXPECT_NE(error, "");
}

TEST_F(PatternTest, APictureThatIsNotPngIsDecodedAndThenMadeATexture) {
    // Has to outlive the surface made from it, which uses these bytes in place and does not copy
    // them.
    PixelBuffer pixels = patternPixels();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.bytes.data(), pixels.width, pixels.height, 32,
                                           pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    // BMP stands for the formats that are not PNG. Both ways of decoding, with a callback and
    // ahead, have to accept it.
    const std::string path = temporaryFileOfThisProcess("zibbo-pattern.bmp");
    ASSERT_EQ(SDL_SaveBMP(surface, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(surface);
    std::shared_ptr<TextureSource> decoded;
    screen->gpu().decodeTexture(fileContents(path), [&](std::shared_ptr<TextureSource> source,
                                                        std::string) { decoded = source; });
    screen->deliverDecoded();
    expectPattern(decoded);
    std::string error;
    // The image of the first check is still in the root, but the new one is opaque, has the same
    // size and lies over it at each position, so only the new texture is compared.
    expectPattern(screen->gpu().decodeTextureAhead(fileContents(path))->take(error));
}

TEST_F(DecodeTest, ATextureMadeAgainWhileItsPictureIsWrittenIsRestoredOnceHeld) {
    auto service = loadRed();
    runtime.releaseAllReads(); // the texture is made, its picture written on a worker
    screen->resetDevice();     // during the writing or after it: the pixels are lost
    screen->deliverDecoded();
    ASSERT_NE(service->getTexture("red"), nullptr);
    // The service holds the texture although its pixels are gone. Only the second round of reading
    // and delivering brings them back.
    EXPECT_TRUE(service->getTexture("red")->source()->pixelsLost());
    runtime.releaseAllReads();
    screen->deliverDecoded();
    imageAt(service->getTexture("red"), 0, 0);
    screen->gpu().drawTree(*root);
    EXPECT_TRUE(near(screen->pixel(10, 10), RED));
}

} // namespace

namespace {

// Pictures drawn in parts, their opaque runs without blending, against the same pictures
// blended whole.
class OpaquePartsTest : public testing::Test {
protected:
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 200;

    void SetUp() override {
        std::string error;
        screen = platform::SdlOffscreenDisplay::create(WIDTH, HEIGHT, error);
        ASSERT_NE(screen, nullptr) << error;
        PixelBuffer background(WIDTH, HEIGHT);
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                // Opaque and different from the panel's colour at the same coordinates, because
                // every colour byte has bits flipped. A panel pixel blended wrongly or left out
                // therefore changes the result.
                background.setPixel(x, y, (pattern(x, y) ^ 0x5A5A5A00) | 0xFF);
            }
        }
        root->addChild(std::make_shared<Image>(texture(background)));
    }

    static std::uint32_t pattern(int x, int y) {
        // The lowest byte, the alpha, stays 0 for the caller to fill in. pattern(1, 2) has red 37,
        // green 106 and blue 3 x 11 = 33, so it is 0x256A2100.
        return static_cast<std::uint32_t>((x * 37 & 0xFF) << 24 | (y * 53 & 0xFF) << 16 |
                                          ((x ^ y) * 11 & 0xFF) << 8);
    }

    // 200 x 120, patterned: a transparent border of 3, a soft edge of growing alpha inside it,
    // a cut corner, and a half-transparent hole in the middle.
    static PixelBuffer softPanel() {
        PixelBuffer pixels(200, 120);
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 200; ++x) {
                const int edge = std::min({x, y, 199 - x, 119 - y});
                // The distance to the nearest side decides: 0 up to distance 2, then 36 at
                // distance 3, rising by 36 a pixel to 216 at distance 8, and opaque from 9 on.
                int alpha = edge < 3 ? 0 : edge < 9 ? (edge - 2) * 36 : 0xFF;
                // Applied last and so stronger than the border: the pixel at (0, 0) has alpha 0x80
                // and not 0. Opaque runs thus begin at different columns from row to row and are
                // broken in the middle.
                if (x + y < 30 || (x >= 90 && x < 110 && y >= 50 && y < 60)) {
                    alpha = 0x80;
                }
                pixels.setPixel(x, y, pattern(x, y) | static_cast<std::uint32_t>(alpha));
            }
        }
        return pixels;
    }

    std::shared_ptr<Texture> texture(const PixelBuffer& pixels) {
        return Texture::fromSource(screen->gpu().createTexture(pixels));
    }

    std::vector<std::uint32_t> draw(bool unblended) {
        // The only difference between the two drawings, as the tree itself is not touched between
        // them.
        screen->setOpaquePartsUnblended(unblended);
        screen->gpu().drawTree(*root);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                // Row by row, so pixel (x, y) is found at index y x 320 + x.
                pixels.push_back(screen->pixel(x, y));
            }
        }
        return pixels;
    }

    TestRuntime runtime;
    std::unique_ptr<platform::SdlOffscreenDisplay> screen;
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
};

struct PlacementCase {
    const char* name;
    std::function<void(Sprite& holder, Image& panel)> place;
    // Whether the placement allows the opaque parts to be drawn without blending. The test checks
    // this too, for equal pixels alone would also come from never splitting.
    bool split; // drawn in parts
};

// GoogleTest finds this function by the type of its argument and names the case in its messages,
// where it would otherwise print the bytes of the struct.
void PrintTo(const PlacementCase& placement, std::ostream* out) {
    *out << placement.name;
}

class OpaquePlacementTest : public OpaquePartsTest,
                            public testing::WithParamInterface<PlacementCase> {};

TEST_P(OpaquePlacementTest, TheSplitPictureEqualsThePictureBlendedWhole) {
    auto holder = std::make_shared<Sprite>();
    auto panel = std::make_shared<Image>(texture(softPanel()));
    holder->addChild(panel);
    root->addChild(holder);
    // Called after both are in the tree. The holder takes position and clip, the panel its scale,
    // rotation and alpha.
    GetParam().place(*holder, *panel);

    const std::vector<std::uint32_t> whole = draw(false);
    // Taken after the blended drawing, so that only parts drawn by the second one count.
    const long before = screen->unblendedParts();
    const std::vector<std::uint32_t> split = draw(true);
    EXPECT_EQ(screen->unblendedParts() > before, GetParam().split);
    std::size_t differing = 0;
    for (std::size_t at = 0; at < whole.size(); ++at) {
        // Any difference counts, without tolerance, since leaving out the blending of an opaque
        // pixel must not change it at all.
        differing += whole[at] != split[at];
    }
    // The number is an index into the row-by-row list: 9640 is 30 x 320 + 40, the pixel (40, 30).
    EXPECT_EQ(differing, 0u) << "first at pixel "
                             << std::distance(
                                    whole.begin(),
                                    std::mismatch(whole.begin(), whole.end(), split.begin()).first);
}

// The first four cases put each panel pixel on exactly one screen pixel, so opaque runs stay
// opaque and can be split off. The others fall between pixels, resize, turn or fade the panel, and
// it has to be blended whole. The function at the end makes each case's name part of its test's
// name.
INSTANTIATE_TEST_SUITE_P(
    Placements, OpaquePlacementTest,
    testing::Values(
        PlacementCase{"onWholePixels", [](Sprite& h, Image&) { h.setX(40), h.setY(30); }, true},
        PlacementCase{"partlyOffScreen", [](Sprite& h, Image&) { h.setX(-70), h.setY(-40); }, true},
        PlacementCase{"mirrored",
                      [](Sprite& h, Image& p) {
                          // With both scales at -1 the panel extends to the left and upwards from
                          // here, over x 60 to 259 and y 50 to 169, and so lies fully on the
                          // screen.
                          h.setX(260), h.setY(170);
                          p.setScaleX(-1), p.setScaleY(-1);
                      },
                      true},
        PlacementCase{"clipped",
                      [](Sprite& h, Image&) {
                          h.setX(40), h.setY(30);
                          // The edges fall between pixels on purpose: a fractional clip does not
                          // rule out the split, and both drawings must cut at the same pixels.
                          h.setClipRect(Rectangle{13.4, 7.6, 150, 91});
                      },
                      true},
        PlacementCase{"betweenPixels", [](Sprite& h, Image&) { h.setX(40.5), h.setY(30.25); },
                      false},
        PlacementCase{"enlarged",
                      [](Sprite& h, Image& p) { h.setX(10), p.setScaleX(1.5), p.setScaleY(1.5); },
                      false},
        PlacementCase{"reduced",
                      [](Sprite& h, Image& p) { h.setX(10), p.setScaleX(0.5), p.setScaleY(0.5); },
                      false},
        PlacementCase{"rotated",
                      [](Sprite& h, Image& p) {
                          h.setX(150), h.setY(20);
                          p.setRotation(30);
                      },
                      false},
        PlacementCase{"halfTransparent",
                      [](Sprite& h, Image& p) {
                          // Placed as in the first case, so the alpha alone makes the difference:
                          // at 0.6 no pixel of the panel is opaque any more.
                          h.setX(40), h.setY(30);
                          p.setAlpha(0.6);
                      },
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
