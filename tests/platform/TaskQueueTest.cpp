/*
 * Checks the queue that carries tasks between threads: `takeAll` empties it in the order pushed,
 * and `waitUntil` tells whether a task arrived before a deadline. The queue does not run tasks
 * itself; whoever takes them calls them.
 */
#include "platform/TaskQueue.h"

#include <chrono>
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
    // The inner push happened while the first batch was running, so it lands in the queue and not
    // in that batch. A task that pushes itself again therefore cannot keep one pass going forever.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(queue.empty());
    for (TaskQueue::Task& task : queue.takeAll()) {
        task();
    }
    EXPECT_EQ(runs, 2);
}

TEST(TaskQueueTest, NoTaskIsLostAcrossThreads) {
    TaskQueue queue;
    constexpr int PER_THREAD = 500;
    std::vector<std::thread> pushers;
    for (int thread = 0; thread < 4; ++thread) {
        pushers.emplace_back([&] {
            for (int task = 0; task < PER_THREAD; ++task) {
                queue.push([] {});
            }
        });
    }
    // The count below is exact only once all pushers have ended: 4 threads with 500 tasks each
    // give 2000.
    for (std::thread& pusher : pushers) {
        pusher.join();
    }
    EXPECT_EQ(queue.takeAll().size(), 4u * PER_THREAD);
}

TEST(TaskQueueTest, AWaitEndsAtTheDeadlineWhenNothingIsPushed) {
    TaskQueue queue;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
    EXPECT_FALSE(queue.waitUntil(deadline));
    EXPECT_GE(std::chrono::steady_clock::now(), deadline);
}

TEST(TaskQueueTest, AWaitEndsAtOnceForATaskAlreadyQueued) {
    TaskQueue queue;
    queue.push([] {});
    EXPECT_TRUE(queue.waitUntil(std::chrono::steady_clock::now() + std::chrono::hours(1)));
}

TEST(TaskQueueTest, APushFromAnotherThreadWakesTheWait) {
    TaskQueue queue;
    // Far enough that only the push can end the wait in time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::thread pusher([&] {
        // Gives the main thread time to enter its wait. Should the push come first after all, the
        // wait ends at once and the test still holds.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        queue.push([] {});
    });
    EXPECT_TRUE(queue.waitUntil(deadline));
    EXPECT_LT(std::chrono::steady_clock::now(), deadline);
    pusher.join();
    // The wait leaves the task in the queue; only `takeAll` removes it.
    EXPECT_EQ(queue.takeAll().size(), 1u);
}

} // namespace
