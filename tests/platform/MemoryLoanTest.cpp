/*
 * Checks that an owner taking memory back waits for a write in progress, and that no write can
 * begin afterwards.
 */
#include "platform/MemoryLoan.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using platform::MemoryLoan;

TEST(MemoryLoanTest, TakingBackWaitsForTheWritingUnderWay) {
    MemoryLoan loan;
    ASSERT_TRUE(loan.beginWriting());
    std::atomic<bool> takenBack = false;
    std::thread owner([&] {
        loan.takeBack();
        takenBack = true;
    });
    // Gives the owner thread time to reach the wait; a slow start cannot make the next check fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(takenBack) << "taken back while written";
    loan.endWriting();
    owner.join();
    EXPECT_TRUE(takenBack);
    // The refusal also holds after a write that ended normally.
    EXPECT_FALSE(loan.beginWriting());
}

TEST(MemoryLoanTest, MemoryTakenBackIsNotWrittenAnyMore) {
    MemoryLoan untouched;
    untouched.takeBack();
    EXPECT_FALSE(untouched.beginWriting());

    MemoryLoan written;
    ASSERT_TRUE(written.beginWriting());
    written.endWriting();
    written.takeBack(); // returns at once
    EXPECT_FALSE(written.beginWriting());
}

} // namespace
