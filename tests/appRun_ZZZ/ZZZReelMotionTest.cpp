#include "appRun_ZZZ/ZZZReelMotion.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using Shows = ZZZReelFrame::Shows;

constexpr double TRAVEL = 1120;

// How far the strip's pattern moved left from one frame to the next, its length being two
// travels: small and positive while the reel turns smoothly.
double stripMove(const ZZZReelFrame& before, const ZZZReelFrame& after) {
    const double length = 2 * TRAVEL;
    const double moved = std::fmod(
        before.position + *before.strip - after.position - *after.strip + 4 * length, length);
    return moved;
}

class WordRollTest : public testing::TestWithParam<int> {};

TEST_P(WordRollTest, TheStripRunsOnSmoothlyFromTheWordsLeavingToTheNewWordsArrival) {
    const std::vector<ZZZReelFrame> frames = ZZZReelMotion::wordRoll(TRAVEL, GetParam());
    ASSERT_EQ(frames.size(), 2u * ZZZReelMotion::SLIDE_FRAMES + ZZZReelMotion::SPIN_FRAMES);
    for (std::size_t at = 1; at + 1 < frames.size(); ++at) {
        SCOPED_TRACE(at);
        ASSERT_TRUE(frames[at].strip) << "the strip is away in the middle of the roll";
        const double moved = stripMove(frames[at - 1], frames[at]);
        EXPECT_GT(moved, 1) << "the strip holds still or turns back";
        EXPECT_LT(moved, TRAVEL / 2) << "the strip jumps";
    }
    EXPECT_EQ(frames.front().shows, Shows::Leaving);
    EXPECT_EQ(frames[ZZZReelMotion::SLIDE_FRAMES].shows, Shows::Spinning);
    EXPECT_EQ(frames.back().shows, Shows::Arriving);
    EXPECT_EQ(frames.back().position, 0);
    EXPECT_FALSE(frames.back().strip) << "the strip is taken away at rest";
}

// The strip's two copies cover two strip lengths from where it stands: it follows right behind
// the word that leaves and runs out just ahead of the word that arrives, so that no strip is
// drawn over a word, and it covers the whole reel while it spins.
TEST_P(WordRollTest, TheStripIsNeverDrawnOverTheWordThatLeavesOrArrives) {
    const double covered = 2 * (2 * TRAVEL);
    const std::vector<ZZZReelFrame> frames = ZZZReelMotion::wordRoll(TRAVEL, GetParam());
    for (std::size_t at = 0; at < frames.size(); ++at) {
        SCOPED_TRACE(at);
        const ZZZReelFrame& frame = frames[at];
        if (!frame.strip) {
            continue;
        }
        const double left = frame.position + *frame.strip;
        const double right = left + covered;
        switch (frame.shows) {
        case Shows::Leaving:
            EXPECT_NEAR(left, frame.position + TRAVEL, 1e-9) << "right behind the word";
            break;
        case Shows::Spinning:
            EXPECT_LE(left, 0);
            EXPECT_GE(right, TRAVEL);
            break;
        case Shows::Arriving:
            EXPECT_NEAR(right, frame.position, 1e-9) << "just ahead of the word";
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothReels, WordRollTest,
                         testing::Values(ZZZReelMotion::WORD1_SPIN_TRAVELS,
                                         ZZZReelMotion::WORD2_SPIN_TRAVELS));

TEST(ReelMotionTest, SlidesMoveEveryFrameEasingInThenOut) {
    for (const auto& frames : {ZZZReelMotion::mediaRoll(100), ZZZReelMotion::wordReturn(TRAVEL)}) {
        for (std::size_t at = 1; at < frames.size(); ++at) {
            EXPECT_NE(frames[at].position, frames[at - 1].position) << at;
        }
        EXPECT_EQ(frames.back().position, 0);
    }
    const std::vector<ZZZReelFrame> media = ZZZReelMotion::mediaRoll(100);
    EXPECT_EQ(media[ZZZReelMotion::SLIDE_FRAMES - 1].position, 100) << "out below the band";
    EXPECT_LT(media[ZZZReelMotion::SLIDE_FRAMES].position, 0) << "the new one from above";
}

// Going back: the word shown leaves as in a roll, and the one brought back arrives at once, with
// no strip between them.
TEST(ReelMotionTest, AWordBroughtBackFollowsTheWordThatLeaves) {
    const std::vector<ZZZReelFrame> frames = ZZZReelMotion::wordReturn(TRAVEL);
    ASSERT_EQ(frames.size(), 2u * ZZZReelMotion::SLIDE_FRAMES);
    for (std::size_t at = 0; at < frames.size(); ++at) {
        SCOPED_TRACE(at);
        const bool leaving = at < ZZZReelMotion::SLIDE_FRAMES;
        EXPECT_EQ(frames[at].shows, leaving ? Shows::Leaving : Shows::Arriving);
        EXPECT_FALSE(frames[at].strip);
        if (leaving) {
            EXPECT_LT(frames[at].position, at == 0 ? 0 : frames[at - 1].position) << "to the left";
        } else if (at > ZZZReelMotion::SLIDE_FRAMES) {
            EXPECT_LT(frames[at].position, frames[at - 1].position) << "from the right";
        }
    }
    EXPECT_EQ(frames[ZZZReelMotion::SLIDE_FRAMES - 1].position, -TRAVEL) << "wholly out";
    EXPECT_GT(frames[ZZZReelMotion::SLIDE_FRAMES].position, TRAVEL / 2) << "in from the right";
    EXPECT_EQ(frames.back().position, 0);
}

} // namespace
