#include "platform/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using platform::FramePacer;

constexpr std::uint64_t TICKS = 1'000'000'000; // per second
constexpr std::uint64_t START = 5'000;

// Runs `frames` frames each started exactly when due; gives the last deadline.
std::uint64_t runOnTime(FramePacer& pacer, int frames, double rate) {
    std::uint64_t due = 0;
    for (int frame = 0; frame < frames; ++frame) {
        due = pacer.deadline(rate);
        pacer.frameStarted(due, rate);
    }
    return due;
}

TEST(FramePacerTest, TheFirstFrameIsDueOnePeriodAfterTheStart) {
    FramePacer pacer(TICKS, START);
    EXPECT_EQ(pacer.deadline(60), START + 16'666'667);
    EXPECT_EQ(pacer.deadline(4), START + 250'000'000);
}

TEST(FramePacerTest, DeadlinesDoNotDriftOverManyFrames) {
    FramePacer pacer(TICKS, START);
    // 60 frames of a third of a tick's rounding each would drift without an anchor.
    EXPECT_EQ(runOnTime(pacer, 6000, 60), START + 100 * TICKS);
    EXPECT_EQ(pacer.deadline(60), START + 100 * TICKS + 16'666'667);
}

TEST(FramePacerTest, AFrameStartedLateWithinAPeriodKeepsTheCadence) {
    FramePacer pacer(TICKS, START);
    const std::uint64_t first = pacer.deadline(50);
    pacer.frameStarted(first + 15'000'000, 50); // late, but before the next deadline
    EXPECT_EQ(pacer.deadline(50), first + 20'000'000);
}

TEST(FramePacerTest, FallingMoreThanAPeriodBehindStartsAgainFromThePresent) {
    FramePacer pacer(TICKS, START);
    const std::uint64_t first = pacer.deadline(50);
    const std::uint64_t late = first + 70'000'000; // three deadlines missed
    pacer.frameStarted(late, 50);
    EXPECT_EQ(pacer.deadline(50), late + 20'000'000);
}

TEST(FramePacerTest, ANewRateCountsFromTheLastFrame) {
    FramePacer pacer(TICKS, START);
    // Ten frames at 60 end at 1/6 s.
    EXPECT_EQ(runOnTime(pacer, 10, 60), START + 166'666'667);
    EXPECT_EQ(pacer.deadline(4), START + 416'666'667);
    pacer.frameStarted(START + 416'666'667, 4);
    EXPECT_EQ(pacer.deadline(4), START + 666'666'667);
    // Back to 60 while waiting for a slow frame: due one short period after the last frame.
    EXPECT_EQ(pacer.deadline(60), START + 433'333'333);
}

TEST(FramePacerTest, AskingForADeadlineChangesNothing) {
    FramePacer pacer(TICKS, START);
    runOnTime(pacer, 3, 60);
    const std::uint64_t due = pacer.deadline(60);
    pacer.deadline(4);
    pacer.deadline(30);
    EXPECT_EQ(pacer.deadline(60), due);
}

} // namespace
