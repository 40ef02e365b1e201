#include "platform/ShortTimeSlices.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/utsname.h>
#include <thread>

namespace {

// The slice the system gives the calling thread, in nanoseconds, where it tells.
std::optional<long> threadSlice() {
    std::ifstream sched("/proc/thread-self/sched");
    std::string line;
    while (std::getline(sched, line)) {
        if (line.starts_with("se.slice")) {
            return std::stol(line.substr(line.find(':') + 1));
        }
    }
    return std::nullopt;
}

bool kernelHonoursSlices() {
    utsname system{};
    int major = 0;
    int minor = 0;
    return uname(&system) == 0 && std::sscanf(system.release, "%d.%d", &major, &minor) == 2 &&
           (major > 6 || (major == 6 && minor >= 12));
}

TEST(ShortTimeSlicesTest, TheThreadThatAsksRunsInSlicesOfThatLength) {
    if (!kernelHonoursSlices() || !threadSlice()) {
        GTEST_SKIP() << "this system keeps its own slices";
    }
    // On a thread of its own, so that the test runner keeps its slices.
    std::optional<long> before;
    std::optional<long> after;
    bool taken = false;
    std::thread asking([&] {
        before = threadSlice();
        taken = platform::requestShortTimeSlices(std::chrono::microseconds(500));
        after = threadSlice();
    });
    asking.join();
    EXPECT_TRUE(taken);
    EXPECT_NE(before, 500'000) << "the default is longer";
    EXPECT_EQ(after, 500'000);
    EXPECT_NE(threadSlice(), 500'000) << "only the thread that asked";
}

} // namespace
