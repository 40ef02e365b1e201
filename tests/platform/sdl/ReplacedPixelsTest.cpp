/*
 * Draws one quad per case over a patterned ground and checks the area the painter says the quad
 * replaces: it must equal the area written in the case, and each of its pixels on the screen must
 * have the quad's blue. The tree is used twice, drawn for the pixels and then painted into a
 * recording that yields the quad's command for replacedPixels. Each quad has blue 0xF0 and is
 * drawn last, so that one channel tells it from the ground.
 */
#include "display/Image.h"
#include "display/PaintRecording.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "platform/sdl/SdlGpuDisplay.h"
#include "platform/sdl/SdlOffscreenDisplay.h"
#include "support/CoordinatePattern.h"
#include "support/TestRuntime.h"

#include <functional>
#include <gtest/gtest.h>

// The pixels the painter says a quad replaces whole are those the renderer writes with the
// quad's own colours: a claim too wide would leave pixels of the frame before uncleared, or
// hide what shows beside the quad.

using namespace display;

namespace {

constexpr int WIDTH = 64;
constexpr int HEIGHT = 48;
constexpr std::uint32_t COVER_BLUE = 0xF0; // the ground's blue is 0x80

// Opaque but where `alpha` says otherwise, every pixel of blue COVER_BLUE.
PixelBuffer cover(int width, int height, std::uint32_t alpha = 0xFF) {
    PixelBuffer pixels(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Only the top row and the left column take `alpha`; with 0x80 those few pixels are
            // enough for the case to expect an empty area.
            const std::uint32_t edgeAlpha = x == 0 || y == 0 ? alpha : 0xFF;
            pixels.setPixel(x, y,
                            (x * 20u & 0xFF) << 24 | (y * 30u & 0xFF) << 16 | COVER_BLUE << 8 |
                                edgeAlpha);
        }
    }
    return pixels;
}

struct Case {
    const char* name;
    // Puts the quad under test, the last drawn, in the holder.
    std::function<void(Sprite& holder, GpuDisplay& gpu)> place;
    // Left, top, right and bottom, the last two exclusive: 20 x 10 at (5, 6) gives {5, 6, 25, 16}.
    // It is not cut to the screen, and {} means the quad claims nothing.
    PixelArea replaced;
};

std::shared_ptr<Image> image(Sprite& holder, GpuDisplay& gpu, const PixelBuffer& pixels, double x,
                             double y) {
    auto picture = std::make_shared<Image>(Texture::fromSource(gpu.createTexture(pixels)));
    picture->setX(x);
    picture->setY(y);
    holder.addChild(picture);
    return picture;
}

TEST(ReplacedPixelsTest, TheClaimedPixelsAreExactlyThoseTheQuadWrites) {
    TestRuntime runtime;
    std::string error;
    auto screen = platform::SdlOffscreenDisplay::create(WIDTH, HEIGHT, error);
    ASSERT_TRUE(screen) << error;
    // static_cast checks nothing at run time, so this holds only while the offscreen display draws
    // with an SdlGpuDisplay.
    auto& gpu = static_cast<platform::SdlGpuDisplay&>(screen->gpu());

    // The two alphas lie on either side of a rounding step: 0.999 * 255 is 254.7, nearest to 255,
    // while 0.99 * 255 is 252.5 and must blend. Lying on whole pixels is not enough for a claim:
    // the flipped picture covers x 5 to 25 exactly and still expects {}.
    const Case cases[] = {
        {"an opaque picture on whole pixels",
         [](Sprite& h, GpuDisplay& g) { image(h, g, cover(20, 10), 5, 6); },
         {5, 6, 25, 16}},
        {"the same at nearly full alpha",
         [](Sprite& h, GpuDisplay& g) { image(h, g, cover(20, 10), 5, 6)->setAlpha(0.999); },
         {5, 6, 25, 16}},
        {"the same clipped at fractional edges",
         [](Sprite& h, GpuDisplay& g) {
             // On the screen the clip runs from 4.4 to 16.6 across and from 5.6 to 10.9 down; each
             // edge goes to the nearest whole pixel, giving {4, 6, 17, 11}.
             h.setX(4);
             h.setY(5);
             h.setClipRect(Rectangle{0.4, 0.6, 12.2, 5.3});
             image(h, g, cover(20, 10), 0, 0);
         },
         {4, 6, 17, 11}},
        {"the same partly off the screen",
         [](Sprite& h, GpuDisplay& g) { image(h, g, cover(20, 10), -5, 40); },
         {-5, 40, 15, 50}},
        {"the same scaled",
         [](Sprite& h, GpuDisplay& g) {
             auto picture = image(h, g, cover(20, 10), 5, 6);
             picture->setScaleX(2);
             picture->setScaleY(2);
         },
         {5, 6, 45, 26}},
        {"a colour",
         [](Sprite& h, GpuDisplay&) {
             auto quad = std::make_shared<Quad>(10, 8, 0x2040F0);
             quad->setX(30);
             quad->setY(20);
             h.addChild(quad);
         },
         {30, 20, 40, 28}},
        {"between pixels",
         [](Sprite& h, GpuDisplay& g) { image(h, g, cover(20, 10), 5.5, 6); },
         {}},
        {"blended by its alpha",
         [](Sprite& h, GpuDisplay& g) { image(h, g, cover(20, 10), 5, 6)->setAlpha(0.99); },
         {}},
        {"with transparent pixels",
         [](Sprite& h, GpuDisplay& g) { image(h, g, cover(20, 10, 0x80), 5, 6); },
         {}},
        {"flipped",
         [](Sprite& h, GpuDisplay& g) { image(h, g, cover(20, 10), 25, 6)->setScaleX(-1); },
         {}},
        {"turned",
         [](Sprite& h, GpuDisplay& g) { image(h, g, cover(20, 10), 25, 6)->setRotation(90); },
         {}},
    };
    for (const Case& c : cases) {
        auto root = std::make_shared<Sprite>();
        root->addChild(std::make_shared<Image>(
            Texture::fromSource(gpu.createTexture(coordinate_pattern::picture(WIDTH, HEIGHT)))));
        auto holder = std::make_shared<Sprite>();
        root->addChild(holder);
        c.place(*holder, gpu);
        // One display serves all the cases, so what it knows of the last case's screen is dropped
        // before the new tree is drawn.
        gpu.forgetScreen();
        gpu.drawTree(*root);

        PaintRecording recording;
        root->paint(recording, Matrix(), 1);
        // Commands are recorded in paint order, so the last Quad command belongs to the quad under
        // test and an earlier one to the ground.
        const PaintCommand* last = nullptr;
        for (const PaintCommand& command : recording.commands()) {
            last = command.kind == PaintCommand::Kind::Quad ? &command : last;
        }
        ASSERT_NE(last, nullptr) << c.name;
        const PixelArea replaced = gpu.painter().replacedPixels(*last);
        EXPECT_EQ(replaced, c.replaced) << c.name;
        // A claim may reach past the screen, where there is no pixel to read: {-5, 40, 15, 50}
        // becomes {0, 40, 15, 48}. For an empty claim the loops do not run.
        const PixelArea onScreen = replaced.intersection({0, 0, WIDTH, HEIGHT});
        for (int y = onScreen.top; y < onScreen.bottom; ++y) {
            for (int x = onScreen.left; x < onScreen.right; ++x) {
                ASSERT_EQ(screen->pixel(x, y) >> 8 & 0xFF, COVER_BLUE)
                    << c.name << " at " << x << ", " << y;
            }
        }
    }
}

} // namespace
