#include "platform/EndOnSignals.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using platform::EndOnSignals;

// Stands for the runtime's own handling, which only notes the request.
void noteOnly(int) {}

class EndOnSignalsTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(EndOnSignalsTest, ARequestToEndEndsTheProgramWhileOneLives) {
    EXPECT_EXIT(
        {
            std::signal(GetParam(), &noteOnly);
            const EndOnSignals ending;
            std::raise(GetParam());
            std::exit(0);
        },
        testing::KilledBySignal(GetParam()), "");
}

TEST_P(EndOnSignalsTest, TheFormerHandlingComesBackAfterIt) {
    EXPECT_EXIT(
        {
            std::signal(GetParam(), &noteOnly);
            { const EndOnSignals ending; }
            std::raise(GetParam());
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, EndOnSignalsTest, testing::ValuesIn(EndOnSignals::SIGNALS),
                         [](const testing::TestParamInfo<int>& info) {
                             return "signal" + std::to_string(info.param);
                         });

} // namespace
