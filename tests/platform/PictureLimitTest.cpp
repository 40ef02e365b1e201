/*
 * Checks how a pixel budget is worked out from the machine's memory, and how that budget and the
 * largest texture size together decide whether a picture is refused. Zero stands for a value that
 * is not known: zero memory gives the full budget, and zero texture sides leave only the budget to
 * refuse a picture.
 */
#include "platform/PictureLimit.h"

#include <gtest/gtest.h>

namespace {

using platform::PictureLimit;

TEST(PictureLimitTest, ThePixelBudgetFollowsTheMachinesMemoryUpToItsCeiling) {
    constexpr std::int64_t GIBIBYTE = std::int64_t{1} << 30;
    EXPECT_EQ(PictureLimit::of(0, 0, 0).pixels, PictureLimit::MOST_PIXELS) << "memory unknown";
    // A sixteenth of 64 GiB at four bytes a pixel would be 2^30 pixels, so the ceiling applies
    // instead.
    EXPECT_EQ(PictureLimit::of(0, 0, 64 * GIBIBYTE).pixels, PictureLimit::MOST_PIXELS);
    // A sixteenth of 1 GiB, at four bytes a pixel.
    EXPECT_EQ(PictureLimit::of(0, 0, GIBIBYTE).pixels, GIBIBYTE / 64);
}

TEST(PictureLimitTest, RefusesAPictureBeyondTheLargestTextureOrTheBudget) {
    const PictureLimit limit = PictureLimit::of(16384, 8192, std::int64_t{1} << 30);
    const PictureLimit unbounded = PictureLimit::of(0, 0, 0);
    // An empty refusal means the picture is accepted. Both limits are inclusive: 16384 x 1024 is
    // exactly the 16777216 pixels that 1 GiB allows, and 8192 x 8192 is exactly the ceiling. 23200
    // x 23200 pixels at four bytes each come to 2152960000 bytes, just past the range of a signed
    // 32-bit integer.
    const struct {
        const PictureLimit& limit;
        std::int64_t width;
        std::int64_t height;
        std::string refusal;
    } cases[] = {
        {limit, 1280, 800, ""},
        {limit, 16384, 1024, ""},
        {limit, 16385, 1,
         "the picture is 16385 x 1 pixels, larger than the renderer's largest "
         "texture of 16384 x 8192"},
        {limit, 1, 8193,
         "the picture is 1 x 8193 pixels, larger than the renderer's largest "
         "texture of 16384 x 8192"},
        {limit, 8192, 4097,
         "the picture is 8192 x 4097 pixels, more than the 16777216 pixels a "
         "picture may have"},
        {unbounded, 8192, 8192, ""},
        {unbounded, 30000, 30000,
         "the picture is 30000 x 30000 pixels, more than the 67108864 "
         "pixels a picture may have"},
        {unbounded, 23200, 23200,
         "the picture is 23200 x 23200 pixels, more than the 67108864 "
         "pixels a picture may have"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(each.limit.refusal(each.width, each.height), each.refusal)
            << each.width << " x " << each.height;
    }
}

} // namespace
