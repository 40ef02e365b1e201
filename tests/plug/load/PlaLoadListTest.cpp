/*
 * Checks how a load tracker turns reports about named entries into a percentage and fires
 * threshold calls from it. A completion sets its entry to 100, a progress report normally sets the
 * value given, and the percentage is the sum of the values divided by the number of declared
 * names. Thresholds are compared at completions and not at progress reports, and each fires once.
 * The tests report by name, then read the percentage, the labels in `fired` or the averages handed
 * to progress calls.
 */
#include "plug/load/PlaLoadList.h"

#include "support/SameValue.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuFunction.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class PlaLoadListTest : public testing::Test {
protected:
    // A threshold record whose call appends `label` to `fired`.
    DynValue threshold(double percent, std::string label) {
        return DynValue::bag(
            {{"percent", percent},
             {"call", DynValue(makeFunction([this, label] { fired.push_back(label); }))}});
    }

    TestRuntime runtime;
    std::vector<std::string> fired;
};

TEST_F(PlaLoadListTest, FourCompletionsReachExactlyOneHundredOnce) {
    auto tracker = std::make_shared<PlaLoadList>(
        "CORE", DynValue::list({threshold(100, "done")}),
        std::initializer_list<std::string_view>{"global", "values", "gpu", "gpuImage"});
    for (const char* name : {"gpu", "global", "gpuImage"}) {
        tracker->completeLoad(name);
        EXPECT_TRUE(fired.empty()) << "after " << name;
    }
    tracker->completeLoad("values");
    EXPECT_EQ(tracker->percent(), 100);
    tracker->completeLoad("values");
    EXPECT_EQ(fired, (std::vector<std::string>{"done"}));
}

TEST_F(PlaLoadListTest, AddedEntryRaisesTheDivisor) {
    auto tracker = std::make_shared<PlaLoadList>(
        "ZZZ", DynValue::list({threshold(85, "85"), threshold(100, "100")}));
    for (int entry = 0; entry < 12; ++entry) {
        tracker->addLoad("e" + std::to_string(entry));
    }
    // With twelve entries, eleven completions would give 1100 / 12 = 91.7 and pass 85. The
    // thirteenth lowers that to 1100 / 13 = 84.6, just short of it.
    tracker->addLoad("e12");
    EXPECT_EQ(tracker->number(), 13);
    for (int entry = 0; entry < 11; ++entry) {
        tracker->completeLoad("e" + std::to_string(entry));
    }
    EXPECT_NEAR(tracker->percent(), 84.615, 0.001);
    EXPECT_TRUE(fired.empty());
    tracker->completeLoad("e11");
    EXPECT_NEAR(tracker->percent(), 92.308, 0.001);
    EXPECT_EQ(fired, (std::vector<std::string>{"85"}));
    tracker->completeLoad("e12");
    EXPECT_EQ(fired, (std::vector<std::string>{"85", "100"}));
}

TEST_F(PlaLoadListTest, ProgressAtOneHundredFiresAtTheNextCompletion) {
    auto tracker = std::make_shared<PlaLoadList>("T", DynValue::list({threshold(100, "done")}),
                                                 std::initializer_list<std::string_view>{"a", "b"});
    tracker->completeLoad("a");
    tracker->progressLoad(100, "b");
    EXPECT_TRUE(fired.empty());
    // Completing "a" again changes no value. It makes the tracker compare its percentage, 200 / 2
    // = 100 since the progress report, with the thresholds.
    tracker->completeLoad("a");
    EXPECT_EQ(fired, (std::vector<std::string>{"done"}));
}

TEST_F(PlaLoadListTest, HeldToCompletionsOnlyCompletionsCarryThePercentage) {
    // Eleven of thirteen complete and one read to its end but never completed: without the
    // hold, 1200 / 13 would pass 85.
    auto tracker = std::make_shared<PlaLoadList>(
        "ZZZ", DynValue::list({threshold(85, "85"), threshold(100, "100")}));
    tracker->setHeldToCompletions(true);
    std::vector<double> shown;
    tracker->addCallProgress(
        DynValue(makeFunction([&shown](DynValue average) { shown.push_back(average.number()); })));
    for (int entry = 0; entry < 13; ++entry) {
        tracker->addLoad("e" + std::to_string(entry));
    }
    for (int entry = 0; entry < 11; ++entry) {
        tracker->completeLoad("e" + std::to_string(entry));
    }
    tracker->progressLoad(100, "e11");
    // The report is stored as a held value, which the percentage leaves out until the entry
    // completes.
    EXPECT_TRUE(sameValue(tracker->getList("e11"), PlaLoadList::PROGRESS_HELD));
    EXPECT_LT(shown.back(), 100);
    // A repeated completion makes the tracker check its thresholds: the held entry adds nothing,
    // so it finds 1100 / 13 = 84.6 and not 1200 / 13 = 92.3.
    tracker->completeLoad("e0");
    EXPECT_NEAR(tracker->percent(), 1100.0 / 13, 1e-9);
    EXPECT_TRUE(fired.empty());

    tracker->completeLoad("e11");
    EXPECT_EQ(fired, (std::vector<std::string>{"85"}));
    // A progress report after its completion leaves the entry complete.
    tracker->progressLoad(40, "e11");
    EXPECT_TRUE(sameValue(tracker->getList("e11"), 100));
    tracker->progressLoad(100, "e12");
    // Again a check without a new value: "e12" is held, so the percentage is 1200 / 13 = 92.3 and
    // the last threshold waits.
    tracker->completeLoad("e11");
    EXPECT_EQ(fired, (std::vector<std::string>{"85"}));
    tracker->completeLoad("e12");
    EXPECT_EQ(fired, (std::vector<std::string>{"85", "100"}));
}

TEST_F(PlaLoadListTest, UndeclaredCompletionsAddToTheSum) {
    auto tracker = std::make_shared<PlaLoadList>(
        "T", DynValue::list(), std::initializer_list<std::string_view>{"a", "b", "c", "d"});
    for (const char* name : {"a", "b", "c", "d", "extra"}) {
        tracker->completeLoad(name);
    }
    // Five entries at 100 over four declared names: 500 / 4. The percentage is not capped at 100.
    EXPECT_EQ(tracker->percent(), 125);
}

TEST_F(PlaLoadListTest, NameDeclaredTwiceNeverReachesOneHundred) {
    auto tracker = std::make_shared<PlaLoadList>("T", DynValue::list({threshold(100, "done")}),
                                                 std::initializer_list<std::string_view>{"a", "a"});
    EXPECT_EQ(tracker->number(), 2);
    tracker->completeLoad("a");
    // Both declarations share one entry but count as two in the divisor, so 100 / 2 = 50 is the
    // most that completions of "a" can give.
    EXPECT_EQ(tracker->percent(), 50);
    EXPECT_TRUE(fired.empty());
}

TEST_F(PlaLoadListTest, NoDeclaredEntryGivesNoNumberAndNoThreshold) {
    auto tracker = std::make_shared<PlaLoadList>("T", DynValue::list({threshold(0, "zero")}));
    tracker->completeLoad("a");
    // NaN compares false with any number, so even a threshold at 0 is not reached.
    EXPECT_TRUE(std::isnan(tracker->percent()));
    EXPECT_TRUE(fired.empty());
}

TEST_F(PlaLoadListTest, ProgressCallsGetTheAverageOverAllEntriesUntilCleaned) {
    auto tracker = std::make_shared<PlaLoadList>("T", DynValue::list({threshold(100, "done")}),
                                                 std::initializer_list<std::string_view>{"a", "b"});
    std::vector<double> averages;
    tracker->addCallProgress(
        DynValue(makeFunction([&](DynValue average) { averages.push_back(average.number()); })));
    tracker->progressLoad(50, "a");
    tracker->completeLoad("extra");
    // Progress calls get an average over the entries present, undeclared ones included, unlike
    // `percent`: first 50 / 2 = 25, then (50 + 0 + 100) / 3 = 50.
    EXPECT_EQ(averages, (std::vector<double>{25, 50}));
    tracker->clean();
    tracker->completeLoad("a");
    tracker->completeLoad("b");
    // Cleaning removed the progress calls, not the thresholds.
    EXPECT_EQ(averages.size(), 2u);
    EXPECT_EQ(fired, (std::vector<std::string>{"done"}));
}

TEST_F(PlaLoadListTest, ThresholdCallReportingAgainIsNotCalledTwice) {
    std::shared_ptr<PlaLoadList> tracker;
    int calls = 0;
    // The call completes "b" from inside the completion of "a", and the percentage, now 100
    // instead of 50, still meets this threshold. The record has to be marked active before its
    // call is made, or the call would set itself off again. `tracker` is captured by reference
    // because it is filled afterwards.
    DynValue reentrant = DynValue::bag({{"percent", 50}, {"call", DynValue(makeFunction([&] {
                                                              ++calls;
                                                              tracker->completeLoad("b");
                                                          }))}});
    tracker = std::make_shared<PlaLoadList>("T", DynValue::list({reentrant}),
                                            std::initializer_list<std::string_view>{"a", "b"});
    tracker->completeLoad("a");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(reentrant.get("active").truthy());
}

TEST_F(PlaLoadListTest, BoundCallValuesPutTheNameAfterThePercentage) {
    auto tracker = std::make_shared<PlaLoadList>("T", DynValue::list({threshold(100, "done")}),
                                                 std::initializer_list<std::string_view>{"global"});
    // The returned call value already holds the name, so the caller passes the percentage alone,
    // here 40.
    LuFunction::directCall(tracker->callProgressFor("global"), {40});
    EXPECT_EQ(tracker->getList("global").number(), 40);
    LuFunction::directCall(tracker->callCompleteFor("global"));
    EXPECT_EQ(fired, (std::vector<std::string>{"done"}));
    EXPECT_TRUE(tracker->getList("missing").isUndefined());
}

} // namespace
