/*
 * Schedules calls on the "enterFrame" event through LuFunction, steps the frame loop by a known
 * number of deliveries and checks at which of them the calls ran. The functions made by noteFrame
 * record frame numbers in a list, so the expectations read as delivery numbers counted from 1. A
 * timeCall with a whole count n normally runs at delivery n + 1, but records sharing a group
 * affect each other when one ends. The checkCall tests follow the same pattern with property
 * values in place of a count.
 */
#include "vexa/lumo/core/FrameLoopFixture.h"
#include "vexa/lumo/core/LuString.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class LuFunctionTimedTest : public FrameLoopFixture {
protected:
    std::vector<int> ran;
};

struct CountCase {
    double frames;
    std::vector<int> timeCallRuns;
    std::vector<int> instantCallRuns;
};

class FrameCountTest : public LuFunctionTimedTest,
                       public ::testing::WithParamInterface<CountCase> {};

// Each in a group of its own: the end of one would make the one behind it lose a delivery.
TEST_P(FrameCountTest, TimeCallRunsOnceAfterItsFramesAndInstantCallOnEachOfThem) {
    std::vector<int> instant;
    LuFunction::timeCall(noteFrame(ran), GetParam().frames, "timed");
    LuFunction::instantCall(noteFrame(instant), GetParam().frames, "instant", "other");
    // Two deliveries more than the longest case needs (5 + 1 = 6), so a call that ran again after
    // its end would show up in the lists.
    step(8);
    EXPECT_EQ(ran, GetParam().timeCallRuns);
    EXPECT_EQ(instant, GetParam().instantCallRuns);
    EXPECT_FALSE(LuEvent::isGlobalEvent("enterFrame", "timed"));
    EXPECT_FALSE(LuEvent::isGlobalEvent("enterFrame", "instant", "other"));
}

INSTANTIATE_TEST_SUITE_P(Counts, FrameCountTest,
                         ::testing::Values(CountCase{0, {1}, {1}}, CountCase{1, {2}, {1, 2}},
                                           CountCase{2, {3}, {1, 2, 3}},
                                           CountCase{5, {6}, {1, 2, 3, 4, 5, 6}}));

// A count has to hit zero exactly. Stepping down by one, 1.5 goes to 0.5 and then -0.5, and -1
// moves further away, so neither ever matches.
TEST_F(LuFunctionTimedTest, CountsThatNeverReachZeroNeverRun) {
    for (double frames : {-1.0, 1.5}) {
        LuFunction::timeCall(noteFrame(ran), frames);
    }
    step(10);
    EXPECT_THAT(ran, IsEmpty());
}

// Counts 1, 16 and 31 alone would run at 2, 17 and 32. The three share a group, and a record that
// ends costs the one right behind it a delivery: the first ends at 2 and delays the second to 18,
// whose end then delays the third to 33.
TEST_F(LuFunctionTimedTest, TheRollStaggerRunsAtTheSecondEighteenthAndThirtyThirdDeliveries) {
    std::vector<int> second;
    std::vector<int> third;
    LuFunction::timeCall(noteFrame(ran), 1);
    LuFunction::timeCall(noteFrame(second), 16);
    LuFunction::timeCall(noteFrame(third), 31);
    step(40);
    EXPECT_THAT(ran, ElementsAre(2));
    EXPECT_THAT(second, ElementsAre(18));
    EXPECT_THAT(third, ElementsAre(33));
}

TEST_F(LuFunctionTimedTest, SchedulingUnderAPendingIdCancelsIt) {
    std::vector<int> replacing;
    LuFunction::timeCall(noteFrame(ran), 5, "x");
    step(2);
    LuFunction::timeCall(noteFrame(replacing), 5, "x");
    step(10);
    EXPECT_THAT(ran, IsEmpty());
    // The new count starts at the replacement, after two deliveries, and needs 5 + 1 more. The
    // first call would have run at delivery 6 had it stayed.
    EXPECT_THAT(replacing, ElementsAre(2 + 6));
}

// The running call registers a successor under the id it still holds. Ending the old record must
// not remove the new one, and the new one must wait for the next delivery, hence 1 and then 2. The
// successor only notes its frame, so the chain stops there.
TEST_F(LuFunctionTimedTest, ACallMayScheduleAgainUnderItsOwnId) {
    LuFunction::timeCall(DynValue(makeFunction([this]() {
                             ran.push_back(frame);
                             if (ran.size() < 3) {
                                 LuFunction::timeCall(noteFrame(ran), 0, "again");
                             }
                         })),
                         0, "again");
    step(5);
    EXPECT_THAT(ran, ElementsAre(1, 2));
}

TEST_F(LuFunctionTimedTest, ASwitchedOffGroupDoesNotCountDown) {
    LuFunction::timeCall(noteFrame(ran), 2, "", "scene");
    LuEvent::changeEventGlobalGroup("enterFrame", "scene", false);
    step(5);
    LuEvent::changeEventGlobalGroup("enterFrame", "scene", true);
    step(5);
    // The five deliveries while the group was off do not count; the three that a count of 2 needs
    // start afterwards, 5 + 3 = 8.
    EXPECT_THAT(ran, ElementsAre(8));
}

TEST_F(LuFunctionTimedTest, TheGroupSwitchTakesAWholeGroupOfTimedCalls) {
    std::vector<int> global;
    LuFunction::timeCall(noteFrame(ran), 0, "", "scene");
    LuFunction::timeCall(noteFrame(global), 0);
    LuEvent::changeEventGlobalGroup("enterFrame", "scene", false);
    step();
    EXPECT_THAT(global, ElementsAre(1));
    EXPECT_THAT(ran, IsEmpty());
}

TEST_F(LuFunctionTimedTest, GeneratedIdsArePrefixedRandomKeysNoLiveRecordCarries) {
    const std::vector<double> first(10, 0.0);
    const std::vector<double> other(10, 0.5);
    runtime.setRandomValues(first);
    const std::string firstKey = LuString::getRandomKey();
    runtime.setRandomValues(other);
    const std::string otherKey = LuString::getRandomKey();
    ASSERT_NE(firstKey, otherKey);

    // The first key's draws are scripted twice: timeCall takes that key, then instantCall draws it
    // again, finds it in use and goes on to the other one.
    std::vector<double> draws = first;
    draws.insert(draws.end(), first.begin(), first.end()); // taken: drawn again
    draws.insert(draws.end(), other.begin(), other.end());
    runtime.setRandomValues(draws);
    LuFunction::timeCall(noteFrame(ran), 3);
    LuFunction::instantCall(noteFrame(ran), 3);
    EXPECT_TRUE(LuEvent::isGlobalEvent("enterFrame", "timeCall" + firstKey));
    // The record made by instantCall carries the "timeCall" prefix as well.
    EXPECT_TRUE(LuEvent::isGlobalEvent("enterFrame", "timeCall" + otherKey));
}

TEST_F(LuFunctionTimedTest, CheckCallRunsOnceTheAwaitedValuesHold) {
    struct CheckCase {
        const char* property;
        DynValue start;
        DynValue awaited;
        DynValue reached;
    };
    auto parent = std::make_shared<PlainObject>("Sprite");
    // Four ways to match: an equal value, a list starting with "not" that accepts something other
    // than "a", "*" for a value that is no longer null, and a text "3" that matches the number 3.
    const CheckCase cases[] = {
        {"visible", false, true, true},
        {"name", "a", DynValue::list({"not", "a"}), "b"},
        {"parent", DynValue::null(), "*", DynValue(parent)},
        {"count", 0, "3", 3},
    };
    for (const CheckCase& check : cases) {
        SCOPED_TRACE(check.property);
        ran.clear();
        auto element = std::make_shared<PlainObject>("Sprite");
        element->setProperty(check.property, check.start);
        LuFunction::checkCall(noteFrame(ran), DynValue(element),
                              DynValue::bag({{check.property, check.awaited}}));
        step(2);
        element->setProperty(check.property, check.reached);
        // The property changes between deliveries, so the next visit is the first that can see it.
        // The two visits after that prove the call does not repeat.
        const int reachedAt = frame + 1;
        step(3);
        EXPECT_THAT(ran, ElementsAre(reachedAt));
    }
}

TEST_F(LuFunctionTimedTest, CheckCallWithNothingAwaitedRunsAtTheFirstVisit) {
    auto element = std::make_shared<PlainObject>("Sprite");
    LuFunction::checkCall(noteFrame(ran), DynValue(element), DynValue::bag());
    // A list of two plain values awaits nothing here, even for a property that was not set. The
    // separate group keeps the end of the first call from costing this one its delivery.
    LuFunction::checkCall(noteFrame(ran), DynValue(element),
                          DynValue::bag({{"anything", DynValue::list({1, 2})}}), "", "other");
    step(3);
    EXPECT_THAT(ran, ElementsAre(1, 1));
}

TEST_F(LuFunctionTimedTest, CheckCallWaitsWhileAnyConditionFails) {
    auto element = std::make_shared<PlainObject>("Sprite");
    element->setProperty("visible", true);
    element->setProperty("name", "a");
    LuFunction::checkCall(
        noteFrame(ran), DynValue(element),
        DynValue::bag({{"visible", true}, {"name", DynValue::list({"not", "a"})}}));
    step(2);
    element->setProperty("name", "b");
    element->setProperty("visible", false);
    step(2);
    element->setProperty("visible", true);
    step(2);
    // Deliveries 1 and 2 fail on the name, 3 and 4 on visible; both conditions hold first at 5.
    EXPECT_THAT(ran, ElementsAre(5));
}

} // namespace
