/*
 * Checks who owns a block of pixel bytes: one made by size starts zeroed, one taken over is used
 * in place and given back once, and a copy has separate storage. Lent supplies the borrowed block
 * and counts the returns.
 */
#include "display/PixelBytes.h"

#include <gtest/gtest.h>
#include <numeric>
#include <utility>

using display::PixelBytes;

namespace {

// A block taken over from a decoder, which counts how often it is given back.
struct Lent {
    std::uint8_t block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    int returned = 0;

    PixelBytes bytes() {
        // The callback captures this, so a Lent must outlive and not move under the bytes made
        // from it.
        return PixelBytes(block, sizeof block, [this] { ++returned; });
    }
};

TEST(PixelBytesTest, MadeBytesStartAtZero) {
    const PixelBytes bytes(16);
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(std::accumulate(bytes.begin(), bytes.end(), 0), 0);
}

TEST(PixelBytesTest, ATakenOverBlockIsUsedInPlaceAndGivenBackOnceWhereverItMoved) {
    Lent lent;
    {
        PixelBytes bytes = lent.bytes();
        EXPECT_EQ(bytes.data(), lent.block);
        PixelBytes moved = std::move(bytes);
        PixelBytes assigned(4);
        assigned = std::move(moved);
        EXPECT_EQ(assigned.data(), lent.block);
        EXPECT_EQ(assigned[7], 8);
        EXPECT_EQ(lent.returned, 0);
    }
    EXPECT_EQ(lent.returned, 1);
}

TEST(PixelBytesTest, ACopyHasBytesOfItsOwn) {
    Lent lent;
    PixelBytes copy(4);
    {
        const PixelBytes bytes = lent.bytes();
        // The target held four bytes, so the assignment must also bring the size of eight.
        copy = bytes;
    }
    EXPECT_EQ(lent.returned, 1);
    ASSERT_EQ(copy.size(), 8u);
    EXPECT_NE(copy.data(), lent.block);
    lent.block[0] = 42;
    EXPECT_EQ(copy[0], 1);
    EXPECT_EQ(copy[7], 8);
}

} // namespace
