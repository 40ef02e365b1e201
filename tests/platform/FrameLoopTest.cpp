#include "platform/FrameLoop.h"

#include "platform/FramePacer.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::FrameLoop;
using platform::FramePacer;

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
    std::function<void(const std::string& task)> atTask = [](const std::string&) {};

    std::uint64_t now() const override { return time; }
    double frameRate() const override { return rate; }
    void readEvents() override {
        note("events");
        atEvents();
    }
    void runQueued() override {
        // Those handed over meanwhile wait for the next call, as in a real queue.
        std::vector<std::string> due;
        while (!arrivals.empty() && arrivals.begin()->first <= time) {
            due.push_back(arrivals.begin()->second);
            arrivals.erase(arrivals.begin());
        }
        for (const std::string& task : due) {
            note(task);
            atTask(task);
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
    bool taskWaiting() const override {
        return !arrivals.empty() && arrivals.begin()->first <= time;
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

// A host that paces the loop itself (a browser's animation frames at 60 per second, a little
// early or late) calls turn() at each of its frames; the stage's frames follow the stage's rate,
// the first one period after the start.
TEST(FrameLoopTest, ATurnAnswersWhatCameInAndRunsAFrameOnlyWhenOneIsDueWithinTheSlack) {
    struct Case {
        double rate;
        std::vector<std::uint64_t> turnsMs;
        std::vector<std::string> frames;
    };
    const std::vector<Case> cases{
        // Every animation frame draws one, those that come up to 4 ms early too.
        {60, {0, 16, 34, 49, 67}, {"frame 16", "frame 34", "frame 49", "frame 67"}},
        // At half the display's rate, every other one.
        {30, {0, 17, 33, 50, 67, 83}, {"frame 33", "frame 67"}},
        // One that comes more than the slack early waits for the next.
        {60, {0, 12, 17}, {"frame 17"}},
    };
    for (const Case& test : cases) {
        ScriptedHost host;
        host.rate = test.rate;
        FrameLoop loop(host, true, std::nullopt);
        FramePacer pacer(std::nano::den, 0);
        std::vector<std::string> frames;
        for (const std::uint64_t at : test.turnsMs) {
            host.time = at * MS;
            host.heard.clear();
            EXPECT_TRUE(loop.turn(pacer, 4 * MS));
            const std::vector<std::string> answered{"events " + std::to_string(at), "workers"};
            EXPECT_EQ(std::vector<std::string>(host.heard.begin(), host.heard.begin() + 2),
                      answered);
            if (host.heard.back().rfind("frame", 0) == 0) {
                frames.push_back(host.heard.back());
            }
        }
        EXPECT_EQ(frames, test.frames) << "rate " << test.rate;
        EXPECT_EQ(loop.framesRun(), static_cast<long>(test.frames.size()));
    }
}

// A file read in chunks: each delivery asks for the next, 5 ms of work each; the turn goes on
// with them until the frame is due, and leaves the rest for the next turn.
TEST(FrameLoopTest, ATurnRunsTheWorkThatWorkLeadsToUntilTheFrameIsDue) {
    ScriptedHost host;
    host.rate = 50; // a frame every 20 ms
    int chunks = 0;
    host.atTask = [&](const std::string&) {
        host.time += 5 * MS;
        if (++chunks < 6) {
            host.arrivals.emplace(host.time, "chunk");
        }
    };
    host.arrivals.emplace(0, "chunk");
    FrameLoop loop(host, true, std::nullopt);
    FramePacer pacer(std::nano::den, 0);
    EXPECT_TRUE(loop.turn(pacer, 0));
    EXPECT_EQ(host.heard,
              (std::vector<std::string>{"events 0", "workers", "chunk 0", "workers", "chunk 5",
                                        "workers", "chunk 10", "workers", "chunk 15", "frame 20"}));
    host.heard.clear();
    EXPECT_TRUE(loop.turn(pacer, 0));
    EXPECT_EQ(host.heard, (std::vector<std::string>{"events 20", "workers", "chunk 20", "workers",
                                                    "chunk 25"}));
    EXPECT_EQ(chunks, 6);
}

TEST(FrameLoopTest, ATurnAfterAQuitRunsNoFrameAndSaysTheLoopEnded) {
    ScriptedHost host;
    FrameLoop loop(host, true, std::nullopt);
    FramePacer pacer(std::nano::den, 0);
    host.atBeforeFrame = [&] { loop.quit(); };
    host.time = 20 * MS;
    EXPECT_FALSE(loop.turn(pacer, 0));
    EXPECT_FALSE(loop.turn(pacer, 0));
    EXPECT_EQ(loop.framesRun(), 0);
}

} // namespace
