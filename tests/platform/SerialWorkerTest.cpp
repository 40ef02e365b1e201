#include "platform/SerialWorker.h"

#include "platform/WorkerGroup.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using platform::SerialWorker;
using platform::WorkerGroup;

// Holds the worker inside a task until the test opens it.
class Gate {
public:
    void wait() {
        std::unique_lock lock(mutex_);
        entered_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    void waitEntered() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return entered_; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool open_ = false;
};

TEST(SerialWorkerTest, RunsTasksInOrderAndWaitIdleSeesThemAllDone) {
    WorkerGroup group;
    SerialWorker worker(&group);
    std::vector<int> order; // written by the worker only, read after waitIdle
    for (int task = 0; task < 50; ++task) {
        worker.submit([&order, task] {
            if (task % 7 == 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            order.push_back(task);
        });
    }
    group.waitIdle();
    ASSERT_EQ(order.size(), 50u);
    for (int task = 0; task < 50; ++task) {
        EXPECT_EQ(order[task], task);
    }
}

TEST(SerialWorkerTest, DestructionFinishesTheRunningTaskAndDropsTheOthers) {
    Gate gate;
    std::atomic<int> ran{0};
    std::atomic<bool> ended{false};
    std::thread opener;
    {
        SerialWorker worker(nullptr, [&ended] { ended = true; });
        worker.submit([&] {
            gate.wait();
            ++ran;
        });
        for (int task = 0; task < 5; ++task) {
            worker.submit([&ran] { ran += 10; });
        }
        gate.waitEntered();
        opener = std::thread([&gate] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            gate.open();
        });
        // The destructor runs while the first task is held.
    }
    opener.join();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(ended);
}

// A task waiting between steps (the network probe's interval) is woken by the destructor, not
// by the end of its wait: a wait that slept through would keep the destructor for an hour.
TEST(SerialWorkerTest, AWaitingTaskWakesWhenTheWorkerStops) {
    std::atomic<int> waits{0};
    std::atomic<bool> stopped{false};
    std::atomic<bool> entered{false};
    {
        SerialWorker worker;
        worker.submit([&, &self = worker] {
            // A wait that ends before the stop passes its time and says so; then the long one
            // is cut short.
            waits += self.waitUntilStopping(std::chrono::steady_clock::now()) ? 0 : 1;
            entered = true;
            stopped =
                self.waitUntilStopping(std::chrono::steady_clock::now() + std::chrono::hours(1));
        });
        while (!entered) {
            std::this_thread::yield();
        }
    }
    EXPECT_EQ(waits, 1);
    EXPECT_TRUE(stopped);
}

TEST(SerialWorkerTest, AGroupForgetsAWorkerThatIsGone) {
    WorkerGroup group;
    std::atomic<int> ran{0};
    {
        SerialWorker gone(&group);
        gone.submit([&ran] { ++ran; });
        gone.waitIdle();
    }
    SerialWorker kept(&group);
    kept.submit([&ran] { ++ran; });
    group.waitIdle();
    EXPECT_EQ(ran, 2);
}

} // namespace
