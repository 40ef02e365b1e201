/*
 * Compares two lists of paint commands and checks which screen rectangles redrawDamage asks to
 * draw again, then which quads look the same when drawn through a clip. The frames are built with
 * picture(), and the results are judged by three helpers: held() for coverage, disjoint() for
 * overlap and totalArea() for excess. Areas are given as left, top, right and bottom, with the
 * right and bottom edges exclusive. The two halves belong together, because a quad that changes
 * when clipped forces a damaged part to grow around it.
 */
#include "display/RedrawDamage.h"

#include <gtest/gtest.h>

using namespace display;

namespace {

const PixelArea SCREEN{0, 0, 400, 300};

// Any texture will do: quads compare by the source's identity.
const TextureSource* const PICTURE = reinterpret_cast<const TextureSource*>(0x1000);
// Neither pointer leads to an object, so nothing may read through them.
const TextureSource* const OTHER = reinterpret_cast<const TextureSource*>(0x2000);

// A picture of `width` x `height` texels shown upright at (x, y), `scale` times its size.
PaintCommand picture(double x, double y, double width, double height, double scale = 1,
                     const TextureSource* source = PICTURE) {
    PaintCommand command;
    command.quad.source = source;
    // The region stays in texels while the corners carry the scale, so a scale other than 1 makes
    // the two sizes differ.
    command.quad.region = {0, 0, width, height};
    const double right = x + width * scale;
    const double bottom = y + height * scale;
    // Corners run from top left by way of top right and bottom right to bottom left. The tests
    // that move single corners rely on this order.
    command.quad.corners[0] = {x, y};
    command.quad.corners[1] = {right, y};
    command.quad.corners[2] = {right, bottom};
    command.quad.corners[3] = {x, bottom};
    return command;
}

// Counts overlapping pixels twice, so the sum equals the covered area only for parts that are also
// disjoint.
long totalArea(const std::vector<PixelArea>& parts) {
    long area = 0;
    for (const PixelArea& part : parts) {
        area += part.area();
    }
    return area;
}

testing::AssertionResult disjoint(const std::vector<PixelArea>& parts) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            if (parts[i].overlaps(parts[j])) {
                return testing::AssertionFailure() << "parts " << i << " and " << j << " overlap";
            }
        }
    }
    return testing::AssertionSuccess();
}

// One part must contain all the pixels by itself; an area covered by two parts together does not
// count as held.
bool held(const std::vector<PixelArea>& parts, const PixelArea& pixels) {
    for (const PixelArea& part : parts) {
        if (part.holds(pixels)) {
            return true;
        }
    }
    return false;
}

TEST(RedrawDamageTest, TheSameFrameNeedsNothingAndAMovedPictureItsOldAndNewPixels) {
    const std::vector<PaintCommand> frame{picture(0, 0, 400, 300), picture(10, 10, 50, 40)};
    EXPECT_TRUE(redrawDamage(frame, frame, SCREEN).empty());

    const std::vector<PaintCommand> moved{picture(0, 0, 400, 300), picture(200.5, 100, 50, 40)};
    const std::vector<PixelArea> parts = redrawDamage(frame, moved, SCREEN);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_TRUE(disjoint(parts));
    // A pixel more on each side, and the fractional edge taken whole.
    EXPECT_TRUE(held(parts, {9, 9, 61, 51}));
    // The new picture spans 200.5 to 250.5. One more pixel on each side gives 199.5 to 251.5, and
    // rounding outwards gives 199 to 252.
    EXPECT_TRUE(held(parts, {199, 99, 252, 141}));
    // The parts are 52 by 42 and 53 by 42, 4410 pixels in all. As both areas are held and the
    // parts are disjoint, an equal sum proves that nothing extra is drawn.
    EXPECT_EQ(totalArea(parts), 52L * 42 + 53L * 42);
}

// Every field of a quad and its clip count: a change of any one draws its pixels again.
TEST(RedrawDamageTest, AnyChangeOfAQuadOrItsClipCounts) {
    const std::vector<void (*)(PaintCommand&)> changes{
        [](PaintCommand& c) { c.quad.source = OTHER; },
        [](PaintCommand& c) { c.quad.region.x = 1; },
        [](PaintCommand& c) { c.quad.colour = 0xFF0000; },
        [](PaintCommand& c) { c.quad.alpha = 0.5; },
        [](PaintCommand& c) { c.quad.corners[2].y += 0.25; },
        [](PaintCommand& c) {
            c.clip = Rectangle{0, 0, 30, 30};
        },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Each change starts from a fresh pair of equal frames, so a failure points to that one
        // field.
        const std::vector<PaintCommand> before{picture(10, 10, 50, 40)};
        std::vector<PaintCommand> after = before;
        changes[i](after[0]);
        EXPECT_FALSE(redrawDamage(before, after, SCREEN).empty()) << "change " << i;
    }
}

TEST(RedrawDamageTest, AQuadThatCameOrWentDrawsOnlyWhatLiesBetweenTheCommonEnds) {
    const std::vector<PaintCommand> before{picture(0, 0, 400, 300), picture(10, 10, 20, 20),
                                           picture(300, 200, 20, 20)};
    std::vector<PaintCommand> after = before;
    // Two quads match at the start and one at the end, which leaves the inserted quad alone in
    // between. Its 100 to 130 becomes 99 to 131 with the extra pixel.
    after.insert(after.begin() + 2, picture(100, 100, 30, 30));
    const std::vector<PixelArea> parts = redrawDamage(before, after, SCREEN);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0], (PixelArea{99, 99, 131, 131}));
    // Removing the quad must damage the same pixels as adding it did.
    EXPECT_EQ(redrawDamage(after, before, SCREEN), parts);
}

TEST(RedrawDamageTest, APartGrowsToHoldAScaledPictureItWouldCut) {
    const PaintCommand scaled = picture(100, 100, 40, 40, 1.5); // 100 to 160
    const std::vector<PaintCommand> before{picture(0, 0, 400, 300), picture(80, 80, 30, 30),
                                           scaled};
    const std::vector<PaintCommand> after{picture(0, 0, 400, 300), picture(82, 80, 30, 30), scaled};
    // The small picture's move damages 79 to 113 across and 79 to 111 down, which cuts into the
    // scaled one at 100. The part therefore has to reach 161, although the scaled picture itself
    // did not change.
    const std::vector<PixelArea> parts = redrawDamage(before, after, SCREEN);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0].holds({99, 99, 161, 161}));
    EXPECT_TRUE(parts[0].holds({79, 79, 113, 111}));
}

// Many separate changes are drawn in a few rectangles, not one per change.
TEST(RedrawDamageTest, ScatteredChangesMakeFewDisjointPartsOnTheScreen) {
    std::vector<PaintCommand> before;
    std::vector<PaintCommand> after;
    for (int i = 0; i < 10; ++i) {
        before.push_back(picture(i * 40, i * 25, 10, 10));
        after.push_back(picture(i * 40 + 2, i * 25, 10, 10));
    }
    after.back() = picture(395, 295, 20, 20); // partly off the screen
    const std::vector<PixelArea> parts = redrawDamage(before, after, SCREEN);
    EXPECT_LE(parts.size(), 6u);
    EXPECT_TRUE(disjoint(parts));
    for (int i = 0; i < 9; ++i) {
        // Each picture moved two pixels right, so its old and new places join into one area: for
        // the second, 40 to 50 and 42 to 52 give 39 to 53. The first one starts at -1, hence the
        // intersection with the screen.
        const PixelArea moved{i * 40 - 1, i * 25 - 1, i * 40 + 13, i * 25 + 11};
        EXPECT_TRUE(held(parts, moved.intersection(SCREEN))) << i;
    }
    EXPECT_TRUE(held(parts, {394, 294, 400, 300}));
    for (const PixelArea& part : parts) {
        EXPECT_TRUE(SCREEN.holds(part));
    }
}

TEST(RedrawDamageTest, OnlyUprightCopiesOfWholeTexelsAndUprightColoursDrawTheSameClipped) {
    struct Case {
        const char* name;
        PaintCommand command;
        bool same;
    };
    PaintCommand turned = picture(10, 10, 20, 20);
    // Lowering both right-hand corners slants the top and bottom edges, so the quad is no longer
    // upright.
    turned.quad.corners[1].y += 3;
    turned.quad.corners[2].y += 3;
    PaintCommand flipped = picture(10, 10, 20, 20);
    // Swapping left and right corners keeps the outline but mirrors the picture.
    std::swap(flipped.quad.corners[0], flipped.quad.corners[1]);
    std::swap(flipped.quad.corners[2], flipped.quad.corners[3]);
    PaintCommand halfTexel = picture(10, 10, 20, 20);
    halfTexel.quad.region.x = 0.5;
    // Without a source there are no texels to sample, so neither the scale nor the fractional
    // position matters.
    PaintCommand colour = picture(10.25, 10, 20, 20, 2.5, nullptr);
    const Case cases[] = {
        {"a copy between pixels", picture(10.5, 10.25, 20, 20), true},
        {"a scaled copy", picture(10, 10, 20, 20, 1.25), false},
        {"a turned copy", turned, false},
        {"a flipped copy", flipped, false},
        {"a copy from half a texel", halfTexel, false},
        {"a rectangle of one colour", colour, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drawsTheSameWhenClipped(c.command.quad), c.same) << c.name;
    }
}

} // namespace
