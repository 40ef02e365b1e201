/*
 * Checks that Bitmap elements show the pixels of a shared BitmapData, through a test runtime whose
 * graphics side counts textures and records what was drawn. The tests follow a buffer through its
 * life: one texture for all its elements, a live count that falls on disposal or destruction, and
 * pixels that are uploaded again after the drawing context was lost.
 */
#include "display/Bitmap.h"

#include "display/Sprite.h"
#include "support/PixelTextureSource.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

using namespace display;

namespace {

// Pixels of 6 x 4, red on the left half and blue on the right, so that a texture made wrong
// way round or of the wrong buffer shows.
std::shared_ptr<PixelBuffer> halves() {
    auto pixels = std::make_shared<PixelBuffer>(6, 4, 0xFF0000FF);
    for (int y = 0; y < 4; ++y) {
        for (int x = 3; x < 6; ++x) {
            pixels->setPixel(x, y, 0x0000FFFF);
        }
    }
    return pixels;
}

class BitmapTest : public testing::Test {
protected:
    const PixelBuffer& texturePixels(const Bitmap& bitmap) {
        // The cast yields a temporary pointer, so the reference stays good only while the bitmap's
        // texture still owns the source.
        return std::dynamic_pointer_cast<PixelTextureSource>(bitmap.texture()->source())->pixels();
    }

    TestRuntime runtime;
    // Counts are compared with this starting value, because liveCount is shared by the whole
    // process and not reset for a test.
    std::size_t liveAtStart = BitmapData::liveCount();
};

TEST_F(BitmapTest, ElementsOfOneBufferShareItsTextureAtItsSize) {
    auto data = std::make_shared<BitmapData>(runtime.displayHost(), halves());
    Bitmap first(data);
    Bitmap second(data);
    EXPECT_EQ(first.texture(), second.texture());
    EXPECT_EQ(runtime.gpu().texturesCreated(), 1);
    EXPECT_DOUBLE_EQ(first.width(), 6);
    EXPECT_DOUBLE_EQ(first.height(), 4);
    EXPECT_EQ(texturePixels(first).pixel(1, 1), 0xFF0000FFu);
    EXPECT_EQ(texturePixels(first).pixel(4, 2), 0x0000FFFFu);
    first.setWidth(12);
    // Setting the width scales the element: 12 over the texture's 6 gives 2, and the shared
    // texture keeps its size.
    EXPECT_DOUBLE_EQ(first.scaleX(), 2);
    first.setProperty("smoothing", true);
    EXPECT_TRUE(first.smoothing());
}

TEST_F(BitmapTest, ABufferCountsAsLiveUntilDisposedOrGone) {
    auto kept = std::make_shared<BitmapData>(runtime.displayHost(), halves());
    {
        BitmapData dropped(runtime.displayHost(), halves());
        EXPECT_EQ(BitmapData::liveCount(), liveAtStart + 2);
    }
    EXPECT_EQ(BitmapData::liveCount(), liveAtStart + 1);
    auto tree = std::make_shared<Sprite>();
    auto shown = std::make_shared<Bitmap>(kept);
    tree->addChild(shown);
    runtime.gpu().drawTree(*tree);
    EXPECT_EQ(runtime.gpu().lastTree().drawn().size(), 1u);

    kept->dispose();
    // The second call must change nothing; counted twice, it would take the live count below its
    // start.
    kept->dispose();
    EXPECT_EQ(BitmapData::liveCount(), liveAtStart);
    EXPECT_TRUE(kept->isDisposed());
    EXPECT_FALSE(shown->texture()->isDrawable());
    runtime.gpu().drawTree(*tree);
    EXPECT_TRUE(runtime.gpu().lastTree().drawn().empty()) << "freed pixels draw nothing";
}

TEST_F(BitmapTest, PixelsLostWithTheDrawingContextComeBackFromTheBufferAtTheNextDrawing) {
    auto tree = std::make_shared<Sprite>();
    auto shown =
        std::make_shared<Bitmap>(std::make_shared<BitmapData>(runtime.displayHost(), halves()));
    tree->addChild(shown);
    auto source = std::dynamic_pointer_cast<PixelTextureSource>(shown->texture()->source());
    // The count is taken before the loss, so the checks below see only the restores that drawing
    // causes: one at the first drawing and none at the second.
    const int restoresBefore = source->restoreCount();
    runtime.gpu().loseContext();
    ASSERT_TRUE(source->pixelsLost());
    runtime.gpu().drawTree(*tree);
    EXPECT_FALSE(source->pixelsLost());
    EXPECT_EQ(source->restoreCount(), restoresBefore + 1);
    EXPECT_EQ(source->pixels().pixel(4, 2), 0x0000FFFFu);
    runtime.gpu().drawTree(*tree);
    EXPECT_EQ(source->restoreCount(), restoresBefore + 1) << "only what was lost";
}

} // namespace
