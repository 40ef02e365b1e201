/*
 * Checks that a named random stream is fixed by the seed and its name, whatever was drawn from its
 * source before.
 */
#include "platform/SeededRandom.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<double> numbers(platform::RandomSource& source, int count) {
    std::vector<double> drawn;
    for (int n = 0; n < count; ++n) {
        drawn.push_back(source.next());
    }
    return drawn;
}

TEST(SeededRandomTest, AStreamDependsOnTheSeedAndItsNameOnly) {
    platform::SeededRandom fresh(42);
    platform::SeededRandom used(42);
    // Moves this source well past the fresh one, so equal streams below prove that earlier draws
    // do not matter.
    numbers(used, 500);
    const std::unique_ptr<platform::RandomSource> first = fresh.stream("combination");
    const std::unique_ptr<platform::RandomSource> second = used.stream("combination");
    const std::vector<double> drawn = numbers(*first, 20);
    EXPECT_EQ(drawn, numbers(*second, 20));

    // Names one letter apart, or neighbouring seeds, must already give different sequences.
    EXPECT_NE(drawn, numbers(*fresh.stream("combinations"), 20));
    EXPECT_NE(drawn, numbers(*platform::SeededRandom(43).stream("combination"), 20));
    EXPECT_NE(drawn, numbers(fresh, 20)) << "a stream is not its source's own sequence";
    for (double value : drawn) {
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 1);
    }
}

} // namespace
