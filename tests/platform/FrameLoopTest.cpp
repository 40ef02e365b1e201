#include "platform/FrameLoop.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::FrameLoop;

constexpr std::uint64_t MS = 1'000'000; // ticks

// A host on virtual time: waits move the time to their deadline, or to the moment a task is
// handed over; everything the loop does is written down with the time it happens at, in ms.
class ScriptedHost : public FrameLoop::Host {
public:
    std::uint64_t time = 0;
    double rate = 60;
    std::vector<std::string> heard;
    // Tasks handed over from other threads, by the time they come.
    std::multimap<std::uint64_t, std::string> arrivals;
    // How long each frame runs.
    std::uint64_t frameCost = 0;
    std::function<void()> atFrame = [] {};
    std::function<void()> atBeforeFrame = [] {};
    std::function<void()> atEvents = [] {};

    std::uint64_t now() const override { return time; }
    double frameRate() const override { return rate; }
    void readEvents() override {
        note("events");
        atEvents();
    }
    void runQueued() override {
        while (!arrivals.empty() && arrivals.begin()->first <= time) {
            note(arrivals.begin()->second);
            arrivals.erase(arrivals.begin());
        }
    }
    bool waitForTask(std::uint64_t deadline) override {
        // A loop that waits without end fails instead of hanging.
        if (++waits_ > 10'000) {
            throw std::runtime_error("the loop keeps waiting");
        }
        EXPECT_GT(deadline, time) << "a wait that cannot sleep";
        if (!arrivals.empty() && arrivals.begin()->first < deadline) {
            time = std::max(time, arrivals.begin()->first);
            return true;
        }
        time = deadline;
        return false;
    }
    void waitForWorkers() override { heard.push_back("workers"); }
    void beforeFrame() override { atBeforeFrame(); }
    void runFrame() override {
        note("frame");
        atFrame();
        time += frameCost;
    }

private:
    int waits_ = 0;
    void note(const std::string& what) { heard.push_back(what + " " + std::to_string(time / MS)); }
};

// The reads of the events every 20 ms from `from` (excluded) up to `to` (excluded).
std::vector<std::string> readsBetween(std::uint64_t from, std::uint64_t to) {
    std::vector<std::string> reads;
    for (std::uint64_t at = from + 20; at < to; at += 20) {
        reads.push_back("events " + std::to_string(at));
    }
    return reads;
}

std::vector<std::string> joined(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST(FrameLoopTest, APacedLoopRunsEachFrameWhenDueReadingTheEventsBetweenAtALowRate) {
    ScriptedHost host;
    host.rate = 4;
    FrameLoop loop(host, true, 2);
    loop.run();
    EXPECT_EQ(host.heard, joined({readsBetween(0, 250),
                                  {"events 250", "frame 250"},
                                  readsBetween(250, 500),
                                  {"events 500", "frame 500"}}));
    EXPECT_EQ(loop.framesRun(), 2);
}

TEST(FrameLoopTest, ATaskHandedOverBetweenFramesRunsAsItComes) {
    ScriptedHost host;
    host.rate = 4;
    host.arrivals.emplace(30 * MS, "task");
    FrameLoop loop(host, true, 1);
    loop.run();
    EXPECT_EQ(
        host.heard,
        joined({{"events 20", "task 30"}, readsBetween(30, 250), {"events 250", "frame 250"}}));
}

TEST(FrameLoopTest, ARateChangedDuringAFrameTimesTheNextOne) {
    ScriptedHost host;
    host.rate = 50;
    host.atFrame = [&] { host.rate = 10; };
    FrameLoop loop(host, true, 3);
    loop.run();
    EXPECT_EQ(host.heard, joined({{"events 20", "frame 20"},
                                  readsBetween(20, 120),
                                  {"events 120", "frame 120"},
                                  readsBetween(120, 220),
                                  {"events 220", "frame 220"}}));
}

TEST(FrameLoopTest, AFrameThatRanLongIsFollowedAtOnceAndThenByTheRateWithoutABurst) {
    ScriptedHost host;
    host.rate = 10;
    host.atFrame = [&] { host.frameCost = host.time == 100 * MS ? 350 * MS : 0; };
    FrameLoop loop(host, true, 3);
    loop.run();
    std::vector<std::string> frames;
    for (const std::string& line : host.heard) {
        if (line.rfind("frame", 0) == 0) {
            frames.push_back(line);
        }
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"frame 100", "frame 450", "frame 550"}));
}

TEST(FrameLoopTest, AnUnpacedLoopAnswersTheWorkAskedBeforeEachFrameWithoutWaiting) {
    ScriptedHost host;
    host.arrivals.emplace(0, "task");
    host.frameCost = 0;
    FrameLoop loop(host, false, 2);
    loop.run();
    EXPECT_EQ(host.heard, (std::vector<std::string>{"events 0", "workers", "task 0", "frame 0",
                                                    "events 0", "workers", "frame 0"}));
}

TEST(FrameLoopTest, AQuitBeforeAFrameOrWhileWaitingForItRunsNoMoreFrames) {
    for (const bool paced : {true, false}) {
        ScriptedHost host;
        FrameLoop loop(host, paced, std::nullopt);
        int before = 0;
        host.atBeforeFrame = [&] {
            if (++before == 3) {
                loop.quit();
            }
        };
        loop.run();
        EXPECT_EQ(loop.framesRun(), 2) << "paced " << paced;
    }
    ScriptedHost closed;
    closed.rate = 4;
    FrameLoop loop(closed, true, std::nullopt);
    closed.atEvents = [&] { loop.quit(); }; // the window closed
    loop.run();
    EXPECT_EQ(closed.heard, std::vector<std::string>{"events 20"});
    EXPECT_EQ(loop.framesRun(), 0);
}

} // namespace
