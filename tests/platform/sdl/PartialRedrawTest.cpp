/*
 * Checks that redrawing only the changed parts of a screen gives the same pixels as drawing all of
 * it. Two offscreen displays each get their own copy of one scene. A test makes the same change to
 * both, draws one on top of its earlier picture and the other from scratch, and compares the
 * screens. The areas redrawn last are also measured, because a display that simply drew everything
 * each time would pass the pixel comparison too.
 */
#include "display/BitmapFont.h"
#include "display/FontRegistry.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/RenderTexture.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "platform/sdl/SdlGpuDisplay.h"
#include "platform/sdl/SdlOffscreenDisplay.h"
#include "support/FontDescription.h"
#include "support/SameScreens.h"
#include "support/TestRuntime.h"

#include <functional>
#include <gtest/gtest.h>

using namespace display;

namespace {

constexpr int WIDTH = 160;
constexpr int HEIGHT = 120;

// A picture whose every pixel differs from its neighbours, transparent on its outer two rows
// and columns and half transparent on the next two: a part drawn from the wrong texel, a seam
// or a pixel blended twice shows.
PixelBuffer patterned(int width, int height, std::uint32_t seed) {
    PixelBuffer pixels(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The distance to the nearest border decides the alpha. In a picture of 40 by 30 the
            // pixel (3, 10) has distance 3 and gets 0x80, while (4, 10) is opaque.
            const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
            const std::uint32_t alpha = edge < 2 ? 0 : edge < 4 ? 0x80 : 0xFF;
            const std::uint32_t red = (x * 37 + seed) & 0xFF;
            const std::uint32_t green = (y * 53 + seed * 3) & 0xFF;
            const std::uint32_t blue = ((x ^ y) * 29) & 0xFF;
            // Packed with red in the highest byte and alpha in the lowest.
            pixels.setPixel(x, y, red << 24 | green << 16 | blue << 8 | alpha);
        }
    }
    return pixels;
}

// The same scene on one screen: a patterned opaque background, pictures moved between pixels,
// scaled, turned and flipped, a veil of one colour, and a text in a clipped window.
struct Scene {
    // `face`: the font of this screen's text, made of this screen's textures.
    Scene(platform::SdlOffscreenDisplay& screen, const std::string& face) {
        // A texture is made by one screen's own display, which is why each screen gets a scene of
        // its own instead of sharing one.
        auto texture = [&screen](PixelBuffer pixels) {
            return Texture::fromSource(screen.gpu().createTexture(pixels));
        };
        PixelBuffer ground = patterned(WIDTH, HEIGHT, 11);
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                // Sets the alpha byte to full, which also makes the transparent border of the
                // pattern opaque.
                ground.setPixel(x, y, ground.pixel(x, y) | 0xFF);
            }
        }
        // The order of adding is the order of the children: ground 0, moved 1, scaled 2, turned 3,
        // flipped 4, veil 5, window 6. The changes that work with child indices rely on it.
        add(std::make_shared<Image>(texture(ground)), 0, 0);
        moved = add(std::make_shared<Image>(texture(patterned(40, 30, 1))), 10, 10);
        scaled = add(std::make_shared<Image>(texture(patterned(20, 16, 2))), 70, 12);
        scaled->setScaleX(1.7);
        scaled->setScaleY(1.3);
        turned = add(std::make_shared<Image>(texture(patterned(24, 24, 3))), 120, 20);
        turned->setRotation(17);
        flipped = add(std::make_shared<Image>(texture(patterned(30, 20, 4))), 60, 90);
        flipped->setScaleX(-1);
        veil = std::make_shared<Quad>(50, 25, 0x3080F0);
        veil->setAlpha(0.6);
        add(veil, 20, 60);
        // Must come before the text field, which finds its font by this name. Registration goes
        // through a static call and not through a screen, so the two scenes use different names to
        // keep their fonts apart.
        FontRegistry::registerFont(
            BitmapFont::create(texture(patterned(64, 32, 5)), fontDescription(face)));
        window = add(std::make_shared<Sprite>(), 90, 70);
        // Narrower than the text field of 60 by 20, so the text is cut at the right edge.
        window->setClipRect(Rectangle{0, 0, 33, 20});
        text = std::make_shared<TextField>(60, 20, "AVAVA", face);
        text->setHorizontalAlign(HorizontalAlign::Left);
        text->setVerticalAlign(VerticalAlign::Top);
        window->addChild(text);
    }

    template <typename Object>
    std::shared_ptr<Object> add(std::shared_ptr<Object> object, double x, double y) {
        object->setX(x);
        object->setY(y);
        root->addChild(object);
        return object;
    }

    // Built by its initializer before the constructor's body runs, so `add` can use it from the
    // first picture on.
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Image> moved, scaled, turned, flipped;
    std::shared_ptr<Quad> veil;
    std::shared_ptr<Sprite> window;
    std::shared_ptr<TextField> text;
};

class PartialRedrawTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        kept = platform::SdlOffscreenDisplay::create(WIDTH, HEIGHT, error);
        whole = platform::SdlOffscreenDisplay::create(WIDTH, HEIGHT, error);
        ASSERT_TRUE(kept && whole) << error;
        keptScene.emplace(*kept, "partialKept");
        wholeScene.emplace(*whole, "partialWhole");
        // Only this screen is drawn here. It now holds a picture to compare against, so the next
        // drawing can be limited to what changed.
        kept->gpu().drawTree(*keptScene->root);
    }

    platform::SdlGpuDisplay& keptGpu() {
        // `lastParts` is reached through the concrete class. The cast is unchecked and holds only
        // as long as the offscreen display draws with an `SdlGpuDisplay`.
        return static_cast<platform::SdlGpuDisplay&>(kept->gpu());
    }

    // The first pixel where the screen drawn in parts differs from the one drawn whole.
    testing::AssertionResult samePixels() { return sameScreens(*kept, *whole, WIDTH, HEIGHT); }

    // The sum over the parts of the last drawing; pixels covered by two parts would count twice.
    long redrawnArea() {
        long area = 0;
        for (const PixelArea& part : keptGpu().lastParts()) {
            area += part.area();
        }
        return area;
    }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // scenes let go of their textures before the displays that made them are gone, and the runtime
    // goes last.
    TestRuntime runtime;
    std::unique_ptr<platform::SdlOffscreenDisplay> kept;
    std::unique_ptr<platform::SdlOffscreenDisplay> whole;
    std::optional<Scene> keptScene;
    std::optional<Scene> wholeScene;
};

struct Change {
    const char* name;
    std::function<void(Scene&)> apply;
    bool partial; // drawn again in parts, not whole
};

TEST_F(PartialRedrawTest, EveryChangeDrawnInPartsGivesThePixelsOfTheWholeDrawing) {
    // The changes add up: each one starts from the scene the earlier ones left behind. "Shown
    // again", for example, means something only after "hidden", so the rows cannot be reordered
    // freely.
    const Change changes[] = {
        {"a picture moved between pixels", [](Scene& s) { s.moved->setX(13.25); }, true},
        {"a picture moved back to whole pixels", [](Scene& s) { s.moved->setY(14); }, true},
        {"a scaled picture moved over another",
         [](Scene& s) {
             s.scaled->setX(44.5);
             s.scaled->setY(20.75);
         },
         true},
        {"a turned picture turned further", [](Scene& s) { s.turned->setRotation(31); }, true},
        {"a flipped picture moved", [](Scene& s) { s.flipped->setX(75.5); }, true},
        {"a veil more transparent", [](Scene& s) { s.veil->setAlpha(0.3); }, true},
        {"a veil of another colour", [](Scene& s) { s.veil->setColor(0xF04010); }, true},
        {"a text slid in its window", [](Scene& s) { s.text->setX(-6.5); }, true},
        {"a text changed", [](Scene& s) { s.text->setText("VAV"); }, true},
        {"a window widened",
         [](Scene& s) {
             s.window->setClipRect(Rectangle{0, 0, 50, 20});
         },
         true},
        {"a picture hidden", [](Scene& s) { s.moved->setVisible(false); }, true},
        {"a picture shown again", [](Scene& s) { s.moved->setVisible(true); }, true},
        {"a picture added in the middle",
         [](Scene& s) {
             // Reuses the texture of the same scene, so it belongs to the right screen. Index 2
             // places the copy just above the moved picture and below the scaled one.
             auto copy = std::make_shared<Image>(s.flipped->texture());
             copy->setX(100.5);
             copy->setY(40);
             s.root->addChildAt(copy, 2);
         },
         true},
        {"a picture partly off the screen", [](Scene& s) { s.moved->setX(-15.5); }, true},
        {"a picture that covers the screen scaled", [](Scene& s) { s.scaled->setScaleX(9); },
         false},
        {"the order of two pictures swapped", [](Scene& s) { s.root->setChildIndex(*s.turned, 1); },
         true},
    };
    for (const Change& change : changes) {
        change.apply(*keptScene);
        change.apply(*wholeScene);
        kept->gpu().drawTree(*keptScene->root);
        // Forgetting the screen forces the next drawing to be a whole one, which makes this
        // display the reference.
        whole->gpu().forgetScreen();
        whole->gpu().drawTree(*wholeScene->root);
        EXPECT_TRUE(samePixels()) << change.name;
        // For the other rows only the pixels are compared; how much was redrawn is left open.
        if (change.partial) {
            EXPECT_GT(redrawnArea(), 0) << change.name;
            // Half the screen is 160 * 120 / 2 = 9600 pixels.
            EXPECT_LT(redrawnArea(), WIDTH * HEIGHT / 2) << change.name;
        }
    }
}

TEST_F(PartialRedrawTest, AnUnchangedTreeDrawsNothingAndAForgottenScreenIsDrawnWhole) {
    // The same tree was already drawn in `SetUp` and has not changed since, so there is nothing to
    // draw.
    kept->gpu().drawTree(*keptScene->root);
    EXPECT_TRUE(keptGpu().lastParts().empty());

    kept->gpu().forgetScreen();
    kept->gpu().drawTree(*keptScene->root);
    ASSERT_EQ(keptGpu().lastParts().size(), 1u);
    EXPECT_EQ(keptGpu().lastParts().front(), (PixelArea{0, 0, WIDTH, HEIGHT}));
}

// A texture whose pixels change (drawn into) is drawn again everywhere, though no quad moved.
TEST_F(PartialRedrawTest, ChangedTexturePixelsRedrawTheWholeScreen) {
    auto canvasOn = [](platform::SdlOffscreenDisplay& screen, Scene& scene) {
        std::shared_ptr<RenderTexture> canvas = RenderTexture::create(screen.gpu(), 30, 30);
        scene.add(std::make_shared<Image>(canvas), 100, 80);
        return canvas;
    };
    std::shared_ptr<RenderTexture> keptCanvas = canvasOn(*kept, *keptScene);
    std::shared_ptr<RenderTexture> wholeCanvas = canvasOn(*whole, *wholeScene);
    // Draws the canvas in its place first. Otherwise the redraw below could be put down to the
    // added picture instead of to its changed pixels.
    kept->gpu().drawTree(*keptScene->root);

    // Each canvas takes the turned picture of its own scene, since textures do not cross between
    // screens.
    keptCanvas->draw(*keptScene->turned);
    wholeCanvas->draw(*wholeScene->turned);
    kept->gpu().drawTree(*keptScene->root);
    // This screen has not been drawn before in this test, so the drawing is a whole one without
    // `forgetScreen`.
    whole->gpu().drawTree(*wholeScene->root);
    EXPECT_EQ(redrawnArea(), WIDTH * HEIGHT);
    EXPECT_TRUE(samePixels());
}

} // namespace
