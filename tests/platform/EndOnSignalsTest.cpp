#include "platform/EndOnSignals.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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

// Whether `process` has ended: gone, or a zombie nobody has reaped yet.
bool hasEnded(pid_t process) {
    if (kill(process, 0) != 0) {
        return true;
    }
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string pid, name, state;
    stat >> pid >> name >> state;
    return state == "Z";
}

// A system message box may run in a process forked from the program: it must not stay on the
// screen once the program has ended.
TEST(EndOnSignalsForkTest, AProcessForkedMeanwhileEndsWithTheProgram) {
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        std::signal(SIGTERM, &noteOnly);
        const EndOnSignals ending;
        const pid_t box = fork();
        if (box == 0) {
            for (;;) {
                pause();
            }
        }
        (void)!write(channel[1], &box, sizeof box);
        std::raise(SIGTERM);
        _exit(0);
    }
    pid_t box = 0;
    ASSERT_EQ(read(channel[0], &box, sizeof box), static_cast<ssize_t>(sizeof box));
    int status = 0;
    ASSERT_EQ(waitpid(program, &status, 0), program);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    // A safety net of a few seconds for a loaded machine, not a measure.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!hasEnded(box) && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(hasEnded(box));
    kill(box, SIGKILL);
    close(channel[0]);
    close(channel[1]);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndOnSignalsTest, testing::ValuesIn(EndOnSignals::SIGNALS),
                         [](const testing::TestParamInfo<int>& info) {
                             return "signal" + std::to_string(info.param);
                         });

} // namespace
