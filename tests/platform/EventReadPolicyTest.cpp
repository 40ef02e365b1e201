/*
 * Passes made-up times to the policy and checks when it asks for a read: on the first call, at
 * once after use or pending events, and otherwise once an interval.
 */
#include "platform/EventReadPolicy.h"

#include <gtest/gtest.h>

namespace {

using platform::EventReadPolicy;

constexpr std::uint64_t INTERVAL = 100;

TEST(EventReadPolicyTest, TheFirstCallReadsWhateverItIsTold) {
    EventReadPolicy policy(INTERVAL);
    EXPECT_TRUE(policy.shouldRead(false, false, 0));
}

TEST(EventReadPolicyTest, AQuietConnectionIsReadOnlyOnceAnInterval) {
    EventReadPolicy policy(INTERVAL);
    ASSERT_TRUE(policy.shouldRead(false, false, 1000));
    EXPECT_FALSE(policy.shouldRead(false, false, 1001));
    EXPECT_FALSE(policy.shouldRead(false, false, 1099));
    // The limit is inclusive: 1100 - 1000 reaches the interval of 100, while 1099 falls one short.
    EXPECT_TRUE(policy.shouldRead(false, false, 1100));
    EXPECT_FALSE(policy.shouldRead(false, false, 1150)) << "counted from the last read";
}

TEST(EventReadPolicyTest, EventsThatMayWaitOrAConnectionUsedMeanwhileAreReadAtOnce) {
    struct Case {
        bool used;
        bool pending;
    };
    for (const Case& turn : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        // A fresh policy for each case, so no earlier read shifts the times.
        EventReadPolicy policy(INTERVAL);
        ASSERT_TRUE(policy.shouldRead(false, false, 1000));
        EXPECT_TRUE(policy.shouldRead(turn.used, turn.pending, 1001))
            << "used " << turn.used << ", pending " << turn.pending;
        EXPECT_FALSE(policy.shouldRead(false, false, 1002)) << "and quiet again after";
        // 1101 - 1001 = 100, so the refused call at 1002 did not restart the interval.
        EXPECT_TRUE(policy.shouldRead(false, false, 1101)) << "the interval from that read";
    }
}

} // namespace
