/*
 * Paints small trees into a recording painter and checks the quads that come out: their order,
 * screen bounds, colour, alpha, clip and texture region. Placement and alpha are combined on the
 * way down from parent to child, and clips are intersected in screen space. Objects that cannot
 * show anything are left out before they reach the record, so the number of recorded quads matters
 * as much as their contents.
 */
#include "display/Image.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "support/PixelTextureSource.h"
#include "support/RecordingPainter.h"

#include <gtest/gtest.h>
#include <limits>

using namespace display;

namespace {

// Starting from the identity matrix and alpha 1 makes the top object's own placement and alpha
// count too, as for any child.
void paintTree(const DisplayObject& top, RecordingPainter& painter) {
    top.paint(painter, Matrix(), 1);
}

TEST(PainterTest, QuadsGoOutInChildOrderWithTheirScreenPlaceAndCombinedAlpha) {
    auto root = std::make_shared<Sprite>();
    root->setX(10);
    root->setAlpha(0.5);
    auto red = std::make_shared<Quad>(20, 10, 0xFF0000);
    red->setAlpha(0.5);
    auto green = std::make_shared<Quad>(5, 5, 0x00FF00);
    green->setX(100);
    green->setScaleX(2);
    root->addChild(red);
    root->addChild(green);

    RecordingPainter painter;
    paintTree(*root, painter);
    ASSERT_EQ(painter.drawn().size(), 2u);
    EXPECT_EQ(painter.drawn()[0].quad.colour, 0xFF0000u);
    // Alpha multiplies along the chain: 0.5 of the root times 0.5 of the quad is 0.25. The green
    // quad has full alpha of its own and keeps the root's 0.5; its x is 10 + 100 and its width 5 *
    // 2.
    EXPECT_DOUBLE_EQ(painter.drawn()[0].quad.alpha, 0.25);
    EXPECT_EQ(painter.boundsOf(0), (Rectangle{10, 0, 20, 10}));
    EXPECT_EQ(painter.drawn()[1].quad.source, nullptr);
    EXPECT_DOUBLE_EQ(painter.drawn()[1].quad.alpha, 0.5);
    EXPECT_EQ(painter.boundsOf(1), (Rectangle{110, 0, 10, 5}));
}

TEST(PainterTest, InvisibleTransparentFlattenedAndUnplaceableObjectsAreSkipped) {
    auto root = std::make_shared<Sprite>();
    using Spoil = void (*)(Quad&);
    // The last two are about numbers, not visibility: NaN gives no position, and 4 * 1e308 exceeds
    // the largest double although the scale itself is finite. The good quad added after them shows
    // that skipping one child does not end the walk.
    const Spoil spoils[] = {
        [](Quad& q) { q.setVisible(false); },
        [](Quad& q) { q.setAlpha(0); },
        [](Quad& q) { q.setScaleY(0); },
        [](Quad& q) { q.setX(std::numeric_limits<double>::quiet_NaN()); },
        [](Quad& q) { q.setScaleX(1e308); }, // a finite placement whose corners overflow
    };
    for (Spoil spoil : spoils) {
        auto quad = std::make_shared<Quad>(4, 4);
        spoil(*quad);
        root->addChild(quad);
    }
    auto shown = std::make_shared<Quad>(4, 4, 0x0000FF);
    root->addChild(shown);
    RecordingPainter painter;
    paintTree(*root, painter);
    ASSERT_EQ(painter.drawn().size(), 1u);
    EXPECT_EQ(painter.drawn()[0].quad.colour, 0x0000FFu);
}

TEST(PainterTest, NestedClipsIntersectOnScreenAndCutWhatLiesOutside) {
    auto root = std::make_shared<Sprite>();
    auto outer = std::make_shared<Sprite>();
    outer->setX(10);
    outer->setScaleX(2);
    outer->setClipRect(Rectangle{0, 0, 50, 50}); // screen 10..110 x 0..50
    auto inner = std::make_shared<Sprite>();
    inner->setX(40);
    inner->setClipRect(Rectangle{0, 0, 30, 30}); // screen 90..150 x 0..30 -> 90..110
    // On screen this quad spans 90 to 290, as the outer scale doubles its width, so it crosses the
    // clip's right edge at 110. It is still recorded, with the clip beside it, while the one
    // wholly outside is dropped.
    auto inside = std::make_shared<Quad>(100, 100);
    auto outside = std::make_shared<Quad>(5, 5);
    outside->setX(40); // screen 170..180: outside both clips
    inner->addChild(inside);
    inner->addChild(outside);
    outer->addChild(inner);
    root->addChild(outer);
    auto after = std::make_shared<Quad>(1, 1);
    root->addChild(after);

    RecordingPainter painter;
    paintTree(*root, painter);
    ASSERT_EQ(painter.drawn().size(), 2u);
    EXPECT_EQ(painter.drawn()[0].clip, (Rectangle{90, 0, 20, 30}));
    EXPECT_EQ(painter.drawn()[1].clip, std::nullopt); // restored after the containers
    // A change of clip must separate batches, since the two quads are not cut by the same
    // rectangle.
    EXPECT_NE(painter.drawn()[0].batch, painter.drawn()[1].batch);
}

TEST(PainterTest, AClipOutsideItsParentClipDrawsNothing) {
    auto root = std::make_shared<Sprite>();
    root->setClipRect(Rectangle{0, 0, 10, 10});
    auto far = std::make_shared<Sprite>();
    far->setX(50);
    // On screen this is 50 to 60 against the root's 0 to 10. The empty intersection must hide the
    // content and not be mistaken for having no clip.
    far->setClipRect(Rectangle{0, 0, 10, 10});
    far->addChild(std::make_shared<Quad>(10, 10));
    root->addChild(far);
    RecordingPainter painter;
    paintTree(*root, painter);
    EXPECT_TRUE(painter.drawn().empty());
}

TEST(PainterTest, AnImageShowsItsTextureRegionPlacedInItsFrame) {
    auto source = PixelTextureSource::filled(64, 64, 0xFFFFFFFF);
    auto page = Texture::fromSource(source);
    // 20 x 10 picture trimmed to 16 x 8, that was 2 from the left and 1 from the top.
    auto trimmed = Texture::fromRegion(page, {8, 4, 16, 8}, Rectangle{-2, -1, 20, 10});
    // The image takes the size of the frame, 20 x 10, not of the stored 16 x 8 pixels. Those are
    // drawn at the trimmed offset, scaled with the image: x is 2 * 2 = 4, width 16 * 2 = 32, while
    // y stays 1 and height 8.
    auto image = std::make_shared<Image>(trimmed);
    EXPECT_DOUBLE_EQ(image->width(), 20);
    EXPECT_DOUBLE_EQ(image->height(), 10);
    image->setScaleX(2);
    image->setColor(0x808080);

    RecordingPainter painter;
    paintTree(*image, painter);
    ASSERT_EQ(painter.drawn().size(), 1u);
    EXPECT_EQ(painter.drawn()[0].quad.source, source.get());
    EXPECT_EQ(painter.drawn()[0].quad.region, (Rectangle{8, 4, 16, 8}));
    EXPECT_EQ(painter.drawn()[0].quad.colour, 0x808080u);
    EXPECT_EQ(painter.boundsOf(0), (Rectangle{4, 1, 32, 8}));
}

TEST(PainterTest, EmptyAndDisposedTexturesAreNotDrawn) {
    auto texture = Texture::fromSource(PixelTextureSource::filled(4, 4, 0xFF0000FF));
    auto root = std::make_shared<Sprite>();
    auto image = std::make_shared<Image>(texture);
    root->addChild(image);
    root->addChild(std::make_shared<Image>(Texture::empty()));
    RecordingPainter painter;
    paintTree(*root, painter);
    EXPECT_EQ(painter.drawn().size(), 1u);

    texture->dispose();
    EXPECT_FALSE(texture->isDrawable());
    // The recorder is emptied so that the check below speaks of the second pass alone.
    painter.clear();
    paintTree(*root, painter);
    EXPECT_TRUE(painter.drawn().empty());
}

TEST(PainterTest, ReplacingTheTextureBringsItsSizeAndAsksForARedraw) {
    auto root = std::make_shared<Sprite>();
    auto image = std::make_shared<Image>(Texture::fromSource(PixelTextureSource::filled(4, 4, 0)));
    root->addChild(image);
    root->clearRedrawRequest();
    // The image takes the new picture's size instead of squeezing it into the old 4 x 4. A null
    // texture is replaced by the empty one, so texture() can still be dereferenced.
    image->setTexture(Texture::fromSource(PixelTextureSource::filled(30, 20, 0)));
    EXPECT_TRUE(root->redrawRequested());
    EXPECT_DOUBLE_EQ(image->width(), 30);
    EXPECT_DOUBLE_EQ(image->height(), 20);
    image->setTexture(nullptr);
    EXPECT_TRUE(image->texture()->isEmpty());
    EXPECT_DOUBLE_EQ(image->width(), 0);
}

} // namespace
