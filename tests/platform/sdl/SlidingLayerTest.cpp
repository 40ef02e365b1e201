#include "display/BitmapFont.h"
#include "display/FontRegistry.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "platform/sdl/SdlGpuDisplay.h"
#include "platform/sdl/SdlOffscreenDisplay.h"
#include "support/FontDescription.h"
#include "support/SameScreens.h"
#include "support/TestRuntime.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

// A layer that slides in from one screen height above, over a splash, as a layer opens: every
// frame drawn on a screen that keeps its pixels, with the opaque parts of pictures copied and
// what opaque quads cover neither cleared nor drawn, must give the pixels of the reference
// drawing: the whole tree drawn on a cleared screen, every picture blended whole.

using namespace display;

namespace {

constexpr int WIDTH = 240;
constexpr int HEIGHT = 180;

// Every pixel differs from its neighbours; `border` outer rows and columns transparent and as
// many half transparent inside them (none: opaque): a pixel drawn from the wrong texel, left
// from the frame before or blended twice shows.
PixelBuffer patterned(int width, int height, std::uint32_t seed, int border) {
    PixelBuffer pixels(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
            const std::uint32_t alpha = edge < border ? 0 : edge < 2 * border ? 0x80 : 0xFF;
            const std::uint32_t red = (x * 37 + seed) & 0xFF;
            const std::uint32_t green = (y * 53 + seed * 3) & 0xFF;
            const std::uint32_t blue = ((x ^ y) * 29 + seed) & 0xFF;
            pixels.setPixel(x, y, red << 24 | green << 16 | blue << 8 | alpha);
        }
    }
    return pixels;
}

struct Scene {
    Scene(platform::SdlOffscreenDisplay& screen, const std::string& face) : screen(screen) {
        // The splash: a soft picture and a bar of one colour, on the black of the screen.
        add(*splash, picture(60, 40, 1, 3), 90, 70);
        auto bar = std::make_shared<Quad>(40, 6, 0x20C040);
        add(*splash, bar, 100, 100);
        root->addChild(splash);

        // The layer: an opaque background taller than the screen, soft pictures over it (one
        // large enough to be split into opaque and blended parts, one scaled), an opaque picture
        // over a soft one, another between pixels, a window that clips an opaque picture at
        // fractional edges, a text between pixels and a veil.
        add(*layer, picture(WIDTH, HEIGHT + 30, 2, 0), 0, 0);
        // Under the soft edge of the next picture.
        add(*layer, picture(12, 12, 11, 0), 22, 12);
        add(*layer, picture(200, 90, 3, 2), 20, 10);
        auto scaled = add(*layer, picture(20, 16, 4, 2), 8, 64);
        scaled->setScaleX(1.5);
        scaled->setScaleY(1.25);
        add(*layer, picture(10, 10, 5, 2), 105, 95);
        add(*layer, picture(30, 20, 6, 0), 100, 90);
        add(*layer, picture(24, 12, 7, 0), 40.5, 100.25);
        // Beside the window, under the part of its picture that the window cuts away.
        add(*layer, picture(6, 5, 12, 0), 57, 88);
        auto window = add(*layer, std::make_shared<Sprite>(), 60, 70);
        window->setClipRect(Rectangle{0.4, 0.6, 33.4, 16.5});
        add(*window, picture(8, 8, 8, 2), 10, 4);
        add(*window, picture(50, 30, 9, 0), -5, -5);
        FontRegistry::registerFont(
            BitmapFont::create(texture(patterned(64, 32, 10, 1)), fontDescription(face)));
        auto text = std::make_shared<TextField>(60, 20, "AVAVA", face);
        text->setHorizontalAlign(HorizontalAlign::Left);
        text->setVerticalAlign(VerticalAlign::Top);
        add(*layer, text, 90.5, 30.5);
        auto veil = std::make_shared<Quad>(50, 25, 0x3080F0);
        veil->setAlpha(0.6);
        add(*layer, veil, 70, 60);
        layer->setY(-HEIGHT);
        root->addChild(layer);
    }

    std::shared_ptr<Image> picture(int width, int height, std::uint32_t seed, int border) {
        return std::make_shared<Image>(texture(patterned(width, height, seed, border)));
    }
    std::shared_ptr<Texture> texture(const PixelBuffer& pixels) {
        return Texture::fromSource(screen.gpu().createTexture(pixels));
    }
    template <typename Object>
    std::shared_ptr<Object> add(Sprite& parent, std::shared_ptr<Object> object, double x,
                                double y) {
        object->setX(x);
        object->setY(y);
        parent.addChild(object);
        return object;
    }

    platform::SdlOffscreenDisplay& screen;
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> splash = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();
};

class SlidingLayerTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        kept = platform::SdlOffscreenDisplay::create(WIDTH, HEIGHT, error);
        reference = platform::SdlOffscreenDisplay::create(WIDTH, HEIGHT, error);
        ASSERT_TRUE(kept && reference) << error;
        keptScene.emplace(*kept, "slidingKept");
        referenceScene.emplace(*reference, "slidingReference");
        reference->setOpaquePartsUnblended(false);
        referenceGpu().setCoveredPixelsSkipped(false);
        kept->gpu().drawTree(*keptScene->root);
    }

    platform::SdlGpuDisplay& keptGpu() {
        return static_cast<platform::SdlGpuDisplay&>(kept->gpu());
    }
    platform::SdlGpuDisplay& referenceGpu() {
        return static_cast<platform::SdlGpuDisplay&>(reference->gpu());
    }

    // Both scenes changed by `change`, the kept screen drawn over its last frame and the
    // reference drawn whole; the first pixel where they differ.
    testing::AssertionResult drawnAlike(const std::function<void(Scene&)>& change) {
        change(*keptScene);
        change(*referenceScene);
        kept->gpu().drawTree(*keptScene->root);
        reference->gpu().forgetScreen();
        reference->gpu().drawTree(*referenceScene->root);
        return sameScreens(*kept, *reference, WIDTH, HEIGHT);
    }

    TestRuntime runtime;
    std::unique_ptr<platform::SdlOffscreenDisplay> kept;
    std::unique_ptr<platform::SdlOffscreenDisplay> reference;
    std::optional<Scene> keptScene;
    std::optional<Scene> referenceScene;
};

TEST_F(SlidingLayerTest, EveryFrameOfTheSlideGivesThePixelsOfTheReferenceDrawing) {
    // The opening's eased positions at this height, then positions between pixels.
    const double positions[] = {-180, -171, -153, -126, -90, -54, -27, -9, 0, 0, -37.5, -12.25, 0};
    for (double y : positions) {
        EXPECT_TRUE(drawnAlike([y](Scene& scene) { scene.layer->setY(y); })) << "layer at " << y;
    }
    EXPECT_TRUE(drawnAlike([](Scene& scene) { scene.splash->removeChildren(); }))
        << "the splash taken away";
    EXPECT_GT(kept->unblendedParts(), 0);
    EXPECT_GT(keptGpu().painter().hiddenQuads(), 0);
    EXPECT_EQ(referenceGpu().painter().hiddenQuads(), 0);
}

} // namespace
