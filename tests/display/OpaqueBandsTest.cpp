/*
 * Checks how a picture is cut into horizontal bands, each with one run of columns that is fully
 * opaque in all its rows. Bands are written as top, bottom, left, right with the ends exclusive,
 * and a run of 0 to 0 means none was found.
 */
#include "display/OpaqueBands.h"

#include <gtest/gtest.h>

using display::OpaqueBand;
using display::opaqueBands;
using display::PixelBuffer;

namespace {

// 40 x 30, opaque inside a transparent border of 2, with a half-transparent notch at the right
// in rows 10 to 13 and a transparent hole in row 21 leaving the wider run on its right.
PixelBuffer notchedPicture() {
    PixelBuffer pixels(40, 30, 0x336699FF);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool border = x < 2 || y < 2 || x >= 38 || y >= 28;
            const bool notch = y >= 10 && y < 14 && x >= 30;
            const bool hole = y == 21 && x == 10;
            if (border || hole) {
                pixels.setPixel(x, y, 0x33669900);
            } else if (notch) {
                // Alpha FE is one short of full and already breaks a run.
                pixels.setPixel(x, y, 0x336699FE);
            }
        }
    }
    return pixels;
}

// Rows 8 to 11 and 12 to 15 both touch the notch, so they share the run 2 to 30 and merge. The
// hole at column 10 splits its row into 8 and 27 columns, and the wider wins. The last band has
// only 2 rows.
TEST(OpaqueBandsTest, BandsKeepTheWidestOpaqueRunAndMergeNeighboursWithTheSameRun) {
    EXPECT_EQ(opaqueBands(notchedPicture(), 4), (std::vector<OpaqueBand>{{0, 4, 0, 0},
                                                                         {4, 8, 2, 38},
                                                                         {8, 16, 2, 30},
                                                                         {16, 20, 2, 38},
                                                                         {20, 24, 11, 38},
                                                                         {24, 28, 2, 38},
                                                                         {28, 30, 0, 0}}));
}

TEST(OpaqueBandsTest, AnOpaquePictureIsOneBandAndATransparentOneHasNoRun) {
    EXPECT_EQ(opaqueBands(PixelBuffer(7, 5, 0xFFFFFFFF), 2),
              (std::vector<OpaqueBand>{{0, 5, 0, 7}}));
    EXPECT_EQ(opaqueBands(PixelBuffer(7, 5, 0xFFFFFF00), 2),
              (std::vector<OpaqueBand>{{0, 5, 0, 0}}));
    // A picture without rows gives no bands at all, not one empty band.
    EXPECT_TRUE(opaqueBands(PixelBuffer(), 2).empty());
}

} // namespace
