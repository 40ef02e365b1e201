#include "platform/TaskQueue.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using platform::TaskQueue;

TEST(TaskQueueTest, GivesTheTasksInTheOrderPushed) {
    TaskQueue queue;
    std::vector<int> order;
    for (int task = 0; task < 3; ++task) {
        queue.push([&order, task] { order.push_back(task); });
    }
    for (TaskQueue::Task& task : queue.takeAll()) {
        task();
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(queue.empty());
}

TEST(TaskQueueTest, ATaskPushedWhileRunningWaitsForTheNextTake) {
    TaskQueue queue;
    int runs = 0;
    queue.push([&] {
        ++runs;
        queue.push([&] { ++runs; });
    });
    for (TaskQueue::Task& task : queue.takeAll()) {
        task();
    }
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(queue.empty());
    for (TaskQueue::Task& task : queue.takeAll()) {
        task();
    }
    EXPECT_EQ(runs, 2);
}

TEST(TaskQueueTest, EveryPushWakesTheLoopAndNoTaskIsLostAcrossThreads) {
    TaskQueue queue;
    std::atomic<int> wakes = 0;
    queue.setWakeCall([&] { ++wakes; });
    constexpr int PER_THREAD = 500;
    std::vector<std::thread> pushers;
    for (int thread = 0; thread < 4; ++thread) {
        pushers.emplace_back([&] {
            for (int task = 0; task < PER_THREAD; ++task) {
                queue.push([] {});
            }
        });
    }
    for (std::thread& pusher : pushers) {
        pusher.join();
    }
    EXPECT_EQ(queue.takeAll().size(), 4u * PER_THREAD);
    EXPECT_EQ(wakes, 4 * PER_THREAD);
}

} // namespace
