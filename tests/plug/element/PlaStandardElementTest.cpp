/*
 * Checks PlaStandardElement on the GPU display, where the splash is an image with a progress bar
 * over it and the loader is a text field. The constructor gives both pictures ready textures, so
 * applySplash can measure and place them without loading anything. Progress changes the width of
 * the bar's clip rectangle and leaves the bar itself in place. Splash and loader go to different
 * levels: the splash into back, the loader into back's parent. The destructor resets Core, because
 * the elements are held statically.
 */
#include "plug/element/PlaStandardElement.h"

#include "display/Quad.h"
#include "display/TextField.h"
#include "plug/load/PlaLoadList.h"
#include "root/Core.h"
#include "root/Def.h"
#include "root/gpu/PlaSpriteStr.h"
#include "root/object/PlaChild.h"
#include "root/object/PlaScreenValue.h"
#include "support/PixelTextureSource.h"
#include "support/TestRuntime.h"
#include "vexa/bilumoStr/Lu2StrBitmap.h"
#include "vexa/bilumoStr/Lu2StrImage.h"

#include <gtest/gtest.h>

namespace {

// The image and the bar have different sizes, so a position or width taken from the wrong picture
// fails the checks.
constexpr double IMAGE_WIDTH = 400;
constexpr double IMAGE_HEIGHT = 300;
constexpr double BAR_WIDTH = 340;
constexpr double BAR_HEIGHT = 20;

// A screen of 1280 x 800 with the splash's two pictures given in "global", and a background
// container inside a root, as the GPU display has them.
class PlaStandardElementTest : public testing::Test {
protected:
    PlaStandardElementTest() {
        Def::IS_GPU = true;
        Def::SCREEN = std::make_shared<PlaScreenValue>(1280, 800, 1, 13, 1280, true);
        give("loading_image", IMAGE_WIDTH, IMAGE_HEIGHT);
        give("loading_bar", BAR_WIDTH, BAR_HEIGHT);
        root->addChild(back);
        // This quad takes index 0 of back, so the splash's containers are expected from index 1
        // on.
        back->addChild(std::make_shared<display::Quad>(10, 10, 0x123456));
        // layers follows back in the root, which lets the loader test tell "above back" from
        // "above everything".
        root->addChild(layers);
    }
    ~PlaStandardElementTest() override { Core::reset(); }

    // Registers a picture under "global" and sets its texture at once, so its size is known as
    // soon as the splash is made.
    static void give(const std::string& name, double width, double height) {
        Lu2StrBitmap::add(name, "global", "global/image/" + name + ".png")
            ->setTexture(display::Texture::fromSource(PixelTextureSource::filled(
                static_cast<int>(width), static_cast<int>(height), 0xFFFFFFFF)));
    }

    // The shifts place the bar relative to the image's top left corner, not to the screen.
    DynValue splashOptions() { return DynValue::bag({{"xShift", 30}, {"yShift", 121}}); }

    // Both the bar and its clip rectangle are read unchecked, so this may be called only after a
    // splash has been applied.
    static double clipWidth() { return PlaStandardElement::splashBar()->clipRect()->width; }

    TestRuntime runtime;
    std::shared_ptr<display::Sprite> root = std::make_shared<display::Sprite>();
    std::shared_ptr<display::Sprite> back = std::make_shared<display::Sprite>();
    std::shared_ptr<display::Sprite> layers = std::make_shared<display::Sprite>();
    std::shared_ptr<PlaLoadList> tracker = std::make_shared<PlaLoadList>(
        "TEST", DynValue::list(), std::initializer_list<std::string_view>{"a", "b"});
};

TEST_F(PlaStandardElementTest, TheSplashPlacesItsImageInTheMiddleAndItsBarByTheShifts) {
    // The bag is kept in a variable because applySplash writes initWidth into it.
    const DynValue options = splashOptions();
    PlaStandardElement::applySplash("splash", back, tracker, options);
    const auto image = PlaStandardElement::splashImage();
    const auto bar = PlaStandardElement::splashBar();
    ASSERT_TRUE(image && bar);
    ASSERT_EQ(back->numChildren(), 3u);
    EXPECT_EQ(back->getChildAt(1), image);
    EXPECT_EQ(back->getChildAt(2), bar) << "the bar above the image";

    // The position is read from the image inside each container, since the pictures are placed
    // there.
    const auto picture = image->param()->get("texture").as<Lu2StrImage>();
    const auto strip = bar->param()->get("texture").as<Lu2StrImage>();
    ASSERT_TRUE(picture && strip);
    EXPECT_EQ(picture->textureId(), "loading_image");
    EXPECT_EQ(strip->textureId(), "loading_bar");
    EXPECT_EQ(strip->textureGroup(), "global");
    // Unlike a splash given by a maker, this one is centred by its size: 640 - 200 = 440 and 400 -
    // 150 = 250.
    EXPECT_DOUBLE_EQ(picture->x(), 640 - IMAGE_WIDTH / 2);
    EXPECT_DOUBLE_EQ(picture->y(), 400 - IMAGE_HEIGHT / 2);
    // The bar starts from the image's corner: 440 + 30 = 470 and 250 + 121 = 371.
    EXPECT_DOUBLE_EQ(strip->x(), 640 - IMAGE_WIDTH / 2 + 30);
    EXPECT_DOUBLE_EQ(strip->y(), 400 - IMAGE_HEIGHT / 2 + 121);

    // The bar's full width is recorded because progress is a share of it: 50 % of 340 is 170.
    EXPECT_DOUBLE_EQ(options.get("initWidth").number(), BAR_WIDTH) << "filled in place";
    EXPECT_TRUE(PlaStandardElement::splashOptions().identical(options));
    const display::Rectangle clip = *bar->clipRect();
    EXPECT_DOUBLE_EQ(clip.x, strip->x());
    EXPECT_DOUBLE_EQ(clip.y, strip->y());
    // The starting width of 100 is not derived from the bar, which is 340 wide; the first progress
    // call replaces it.
    EXPECT_DOUBLE_EQ(clip.width, 100) << "until the first progress";
    EXPECT_DOUBLE_EQ(clip.height, BAR_HEIGHT);
    EXPECT_FALSE(runtime.logContains("Erreur"));
}

TEST_F(PlaStandardElementTest, TheBarClipFollowsTheTrackersPercentage) {
    PlaStandardElement::applySplash("splash", back, tracker, splashOptions());
    // The clip width is the bar's width times the percentage, so 0 hides the whole bar and 100
    // uncovers all 340.
    for (const auto& [percent, width] : std::initializer_list<std::pair<double, double>>{
             {0, 0}, {50, BAR_WIDTH / 2}, {100, BAR_WIDTH}}) {
        PlaStandardElement::displaySplashLoadProgress(percent);
        EXPECT_DOUBLE_EQ(clipWidth(), width) << percent << " %";
    }
    // Through the tracker: one of two entries complete is half the bar.
    tracker->completeLoad("a");
    // The loop left the full width, so a width of 170 can only come from the tracker's own call.
    EXPECT_DOUBLE_EQ(clipWidth(), BAR_WIDTH / 2);
    // Only the clip width moves, never the bar's place.
    EXPECT_DOUBLE_EQ(PlaStandardElement::splashBar()->clipRect()->x, 640 - IMAGE_WIDTH / 2 + 30);
}

TEST_F(PlaStandardElementTest, RemovingTheSplashLeavesItsTwoEmptyContainersOnTop) {
    PlaStandardElement::applySplash("splash", back, tracker, splashOptions());
    // This child is added above the splash, at index 3, to make a change of order visible.
    auto later = std::make_shared<display::Quad>(5, 5, 0xABCDEF);
    back->addChild(later);
    PlaStandardElement::removeSplash();
    const auto image = PlaStandardElement::splashImage();
    const auto bar = PlaStandardElement::splashBar();
    // The count stays at 4 because the two containers are emptied, not dropped. They move to the
    // end, which brings the later child down to index 1.
    ASSERT_EQ(back->numChildren(), 4u);
    EXPECT_EQ(back->getChildAt(1), later);
    EXPECT_EQ(back->getChildAt(2), image);
    EXPECT_EQ(back->getChildAt(3), bar);
    EXPECT_EQ(image->numChildren(), 0u);
    EXPECT_EQ(bar->numChildren(), 0u);

    PlaStandardElement::displaySplashLoadProgress(50);
    EXPECT_DOUBLE_EQ(clipWidth(), BAR_WIDTH / 2) << "the empty bar's clip still moves";
    EXPECT_EQ(bar->numChildren(), 0u);
}

TEST_F(PlaStandardElementTest, WithoutADefinitionOrWithAnotherModeThereIsNoSplash) {
    // An empty definition gives no splash even with valid options, and an unknown mode gives none
    // even with a valid definition.
    PlaStandardElement::applySplash({}, back, tracker, splashOptions());
    EXPECT_FALSE(PlaStandardElement::splashBar());
    PlaStandardElement::applySplash("splash", back, tracker, DynValue::bag({{"mode", "vertical"}}));
    EXPECT_FALSE(PlaStandardElement::splashBar());
    // Only the constructor's quad is left, so neither attempt attached a container.
    EXPECT_EQ(back->numChildren(), 1u);
    // Progress and removal do nothing; the progress calls were registered all the same.
    tracker->completeLoad("a");
    // Removal has to cope with a splash that was never built.
    PlaStandardElement::removeSplash();
    EXPECT_EQ(back->numChildren(), 1u);
    EXPECT_FALSE(PlaStandardElement::splash()->target().truthy());
}

TEST_F(PlaStandardElementTest, TheLoaderShowsOnceOneLevelAboveItsParentAndHidesOnce) {
    PlaStandardElement::showLoader(); // never created: nothing
    // An empty definition still makes a loader here, while it makes no splash. The options supply
    // the width and the colour; the text starts empty.
    PlaStandardElement::applyLoader({}, back, DynValue::bag({{"width", 300}, {"color", 0xFF0000}}));
    const auto field = PlaStandardElement::loaderStrText();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->parent(), nullptr) << "made, not shown";
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->fontName(), "default");
    EXPECT_DOUBLE_EQ(field->fontSize(), 100);
    EXPECT_EQ(field->color(), 0xFF0000u);
    EXPECT_TRUE(field->batchable());
    // The field is centred by its own size: half of the given width of 300 puts x at 490, and y
    // lies 125 above the middle, at 275.
    EXPECT_DOUBLE_EQ(field->x(), 640 - 150);
    EXPECT_DOUBLE_EQ(field->y(), 400 - 125);

    PlaStandardElement::showLoader();
    PlaStandardElement::showLoader(true);
    // Putting the loader into back would leave it hidden under the layers, so it goes to the end
    // of the root, at index 2.
    EXPECT_EQ(field->parent(), root.get()) << "above the background and the layers";
    EXPECT_EQ(root->numChildren(), 3u);
    EXPECT_EQ(root->getChildAt(2), field);

    PlaStandardElement::showLoader(false);
    PlaStandardElement::showLoader(false);
    EXPECT_EQ(field->parent(), nullptr);
    EXPECT_EQ(root->numChildren(), 2u);

    PlaStandardElement::showLoader();
    // The loader is on display at this point, so removal also has to detach it from the root.
    PlaStandardElement::removeLoader();
    EXPECT_EQ(field->parent(), nullptr);
}

} // namespace
