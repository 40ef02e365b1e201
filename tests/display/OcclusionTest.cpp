#include "display/Occlusion.h"

#include <gtest/gtest.h>

using namespace display;

namespace {

PaintCommand quad(double left, double top, double right, double bottom, double alpha = 1) {
    PaintCommand command;
    command.quad.corners[0] = {left, top};
    command.quad.corners[1] = {right, top};
    command.quad.corners[2] = {right, bottom};
    command.quad.corners[3] = {left, bottom};
    command.quad.alpha = alpha;
    return command;
}

PaintCommand endBatch() {
    PaintCommand command;
    command.kind = PaintCommand::Kind::EndBatch;
    return command;
}

// As a backend would say: a quad at full alpha replaces its bounds, any other none.
PixelArea replacedAtFullAlpha(const PaintCommand& command) {
    const PaintedQuad& q = command.quad;
    if (q.alpha < 1) {
        return {};
    }
    return {static_cast<int>(q.corners[0].x), static_cast<int>(q.corners[0].y),
            static_cast<int>(q.corners[2].x), static_cast<int>(q.corners[2].y)};
}

TEST(OcclusionTest, AQuadIsHiddenOnlyWhollyUnderAnOpaqueOneDrawnAfterIt) {
    const std::vector<PaintCommand> commands = {
        quad(10, 10, 30, 30, 0.5), // 0: under the cover drawn after it
        quad(0, 0, 100, 80),       // 1: the cover
        endBatch(),                // 2
        quad(20, 20, 40, 40, 0.5), // 3: over the cover
        quad(90, 70, 110, 90),     // 4: an opaque quad half outside the cover, drawn after it
        quad(5, 5, 15, 15, 0.5),   // 5: over both
    };
    const Occlusion occlusion(commands, replacedAtFullAlpha);
    struct Case {
        std::size_t index;
        PixelArea touched;
        bool hidden;
    };
    const Case cases[] = {
        {0, {10, 10, 30, 30}, true},   {0, {0, 0, 100, 80}, true}, // the cover's very edges
        {0, {0, 0, 101, 80}, false},                               // a pixel beyond them
        {0, {85, 65, 105, 85}, false}, // under two covers, under neither whole
        {0, {100, 80, 110, 90}, true}, // under the later opaque quad alone
        {1, {10, 10, 30, 30}, false},  // the cover itself: nothing opaque after it there
        {3, {20, 20, 40, 40}, false},  // drawn after the cover
        {5, {5, 5, 15, 15}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(occlusion.hidden(c.index, c.touched), c.hidden)
            << "command " << c.index << " at " << c.touched.left << "," << c.touched.top;
    }
}

// Every pixel of `area` is either under a large cover or in exactly one piece to clear.
TEST(OcclusionTest, WhatIsLeftToClearIsTheAreaWithoutTheLargeCoversInPiecesThatDoNotOverlap) {
    const std::vector<PaintCommand> commands = {
        quad(-50, -20, 300, 120),      // the background, wider than the screen, short of its foot
        quad(40, 150, 140, 195),       // a band inside the screen
        quad(200, 160, 210, 170),      // too small to cut around
        quad(150, 130, 250, 170, 0.5), // blended: covers nothing
    };
    const Occlusion occlusion(commands, replacedAtFullAlpha);
    const PixelArea screen{0, 0, 240, 200};
    const std::vector<PixelArea> pieces = occlusion.uncovered(screen);
    for (int y = screen.top; y < screen.bottom; ++y) {
        for (int x = screen.left; x < screen.right; ++x) {
            const PixelArea pixel{x, y, x + 1, y + 1};
            int holding = 0;
            for (const PixelArea& piece : pieces) {
                holding += piece.holds(pixel) ? 1 : 0;
            }
            const bool covered = y < 120 || (x >= 40 && x < 140 && y >= 150 && y < 195);
            ASSERT_EQ(holding, covered ? 0 : 1) << "at " << x << ", " << y;
        }
    }
}

TEST(OcclusionTest, WithoutCoversEverythingIsDrawnAndClearedWhole) {
    const Occlusion none;
    EXPECT_FALSE(none.hidden(0, {1, 1, 2, 2}));
    const std::vector<PixelArea> pieces = none.uncovered({0, 0, 30, 20});
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces.front(), (PixelArea{0, 0, 30, 20}));
}

} // namespace
