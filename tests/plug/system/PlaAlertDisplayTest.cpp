/*
 * Drives alert dialogs and the rating prompt through a test runtime that records what is shown and
 * lets a test answer by button index. The button values append their label to a list of calls, so
 * a test can read which choice took effect. The prompt keeps its state in shared variables, a
 * first mark and a never mark, whose names end in the id of the request; the tests read these back
 * or set them beforehand.
 */
#include "plug/system/PlaAlertDisplay.h"

#include "base/object/FunctionValue.h"
#include "support/StaticsScope.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/net/LuHTML.h"

#include <gtest/gtest.h>

namespace {

using platform::DialogRecord;

const std::string STORE = "https://store.test/app/zibbo";

class PlaAlertDisplayTest : public testing::Test {
protected:
    // The call captures the fixture as well as the label, so a button value must not be called
    // once the fixture is gone.
    DynValue button(const std::string& text) {
        return DynValue::bag(
            {{"text", text},
             {"call", DynValue(makeFunction([this, text] { calls.push_back(text); }))}});
    }
    void rate(bool isDirect = false, const std::string& id = "") {
        PlaAlertDisplay::showRateWithCall("Like it?", "Rate it", button("rate"), button("later"),
                                          button("never"), isDirect, id);
    }
    // The choice takes effect through posted work, hence runPosted before a test looks at the
    // calls. A failed ASSERT_TRUE leaves this helper alone, and the body of the test goes on.
    void answer(int index) {
        ASSERT_TRUE(runtime.dialogs().answer(index));
        runtime.runPosted();
    }
    std::size_t shown() { return runtime.dialogs().shown().size(); }

    // Members are destroyed in reverse order, so statics goes while the runtime still exists; keep
    // the runtime declared first.
    TestRuntime runtime;
    StaticsScope statics;
    std::vector<std::string> calls;
};

TEST_F(PlaAlertDisplayTest, AnAlertWithoutButtonsShowsOkThatCallsNothing) {
    PlaAlertDisplay::showAlert("Sharing impossible ", " You're not connected to Internet");
    const DialogRecord expected{"Sharing impossible ", " You're not connected to Internet", {"OK"}};
    EXPECT_EQ(runtime.dialogs().shown(), std::vector<DialogRecord>{expected});
    answer(0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(PlaAlertDisplayTest, AnAlertShowsTheFirstTwoButtonsAndMakesTheChosenCall) {
    // The third button is dropped without a report to the caller, and index 1 is therefore "two",
    // the last one on show.
    PlaAlertDisplay::showAlert("T", "M", {button("one"), button("two"), button("three")});
    EXPECT_EQ(runtime.dialogs().shown().back().buttons, (std::vector<std::string>{"one", "two"}));
    answer(1);
    EXPECT_EQ(calls, std::vector<std::string>{"two"});
    // A button without a call can still be chosen: the list keeps the single "two" of the alert
    // before.
    PlaAlertDisplay::showAlert("T", "M", {DynValue::bag({{"text", "no call"}})});
    answer(0);
    EXPECT_EQ(calls, std::vector<std::string>{"two"});
}

TEST_F(PlaAlertDisplayTest, TheFirstRequestOnlyMarksAndTheNextShowsThePrompt) {
    PlaAlertDisplay::defineRate(STORE);
    rate();
    EXPECT_EQ(shown(), 0u);
    EXPECT_TRUE(LuHTML::getShareVar("PlaAlertDisplay_rateBox_hasFirst").truthy());
    rate();
    ASSERT_EQ(shown(), 1u);
    const DialogRecord prompt{"Like it?", "Rate it", {"rate", "later", "never"}};
    EXPECT_EQ(runtime.dialogs().shown()[0], prompt);
    answer(0);
    EXPECT_EQ(calls, std::vector<std::string>{"rate"});
    EXPECT_EQ(runtime.web().openedAddresses(),
              std::vector<std::string>{STORE});
    // Choosing to rate opens the page but does not set the never mark.
    EXPECT_FALSE(LuHTML::getShareVar("PlaAlertDisplay_rateBox_stop").truthy());
}

// Without a store page the prompt has nothing to offer: it is not shown, but the requests keep
// the marks, so that a later launch with a page shows it as it would have.
TEST_F(PlaAlertDisplayTest, WithoutAStorePageNothingShowsButTheFirstLaunchIsMarked) {
    PlaAlertDisplay::defineRate("");
    rate();
    rate();
    rate(true);
    EXPECT_EQ(shown(), 0u);
    EXPECT_TRUE(LuHTML::getShareVar("PlaAlertDisplay_rateBox_hasFirst").truthy());
    PlaAlertDisplay::defineRate(STORE);
    // One ordinary request is enough here, because the requests made without a page have already
    // left the first mark.
    rate();
    EXPECT_EQ(shown(), 1u);
}

TEST_F(PlaAlertDisplayTest, NeverStopsThePromptForGoodAndLaterDoesNot) {
    PlaAlertDisplay::defineRate(STORE);
    rate(true);
    answer(1);
    rate(true);
    answer(2);
    // Neither a direct nor an ordinary request gets past the never mark, so the count stays at the
    // two prompts answered above.
    rate(true);
    rate();
    EXPECT_EQ(shown(), 2u);
    EXPECT_EQ(calls, (std::vector<std::string>{"later", "never"}));
    EXPECT_TRUE(LuHTML::getShareVar("PlaAlertDisplay_rateBox_stop").truthy());
}

TEST_F(PlaAlertDisplayTest, ADirectRequestShowsAtOnceWithoutTheFirstMarkAndIdsKeepTheirOwnMarks) {
    PlaAlertDisplay::defineRate(STORE);
    rate(true, "a");
    EXPECT_EQ(shown(), 1u);
    EXPECT_TRUE(LuHTML::getShareVar("PlaAlertDisplay_rateBox_hasFirsta").isNull());
    answer(2);
    EXPECT_TRUE(LuHTML::getShareVar("PlaAlertDisplay_rateBox_stopa").truthy());
    // The never mark was stored under id "a" and does not hold back "b", which gets a prompt of
    // its own.
    rate(true, "b");
    EXPECT_EQ(shown(), 2u);
    EXPECT_TRUE(LuHTML::getShareVar("PlaAlertDisplay_rateBox_stopb").isNull());
}

TEST_F(PlaAlertDisplayTest, TheFirstChoiceEndsEverySubscriptionOfThePrompt) {
    PlaAlertDisplay::defineRate(STORE);
    rate(true);
    rate(true); // a second prompt while the first waits: both sets hear the first choice
    // One answer gives two entries, as each of the two prompts had subscribed its own "later".
    answer(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"later", "later"}));
    answer(2); // the second prompt's choice finds nobody subscribed
    EXPECT_EQ(calls, (std::vector<std::string>{"later", "later"}));
    // Index 2 is "never", but its subscription has ended, so not even the mark is written.
    EXPECT_FALSE(LuHTML::getShareVar("PlaAlertDisplay_rateBox_stop").truthy());
}

// A mark is set by whatever value is stored under it, however falsy; only null leaves it unset.
class PlaAlertDisplayStoredMarkTest : public PlaAlertDisplayTest,
                                      public testing::WithParamInterface<DynValue> {};

TEST_P(PlaAlertDisplayStoredMarkTest, AFirstMarkOfAnyValueLetsThePromptShow) {
    PlaAlertDisplay::defineRate(STORE);
    LuHTML::setShareVar("PlaAlertDisplay_rateBox_hasFirst", GetParam());
    rate();
    EXPECT_EQ(shown(), 1u);
}

TEST_P(PlaAlertDisplayStoredMarkTest, ANeverMarkOfAnyValueStopsThePrompt) {
    PlaAlertDisplay::defineRate(STORE);
    LuHTML::setShareVar("PlaAlertDisplay_rateBox_stop", GetParam());
    // A direct request needs no first mark, so the never mark alone can be what keeps the prompt
    // away.
    rate(true);
    EXPECT_EQ(shown(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Values, PlaAlertDisplayStoredMarkTest,
                         testing::Values(DynValue(false), DynValue(0.0), DynValue(""),
                                         DynValue(true)),
                         [](const testing::TestParamInfo<DynValue>& info) {
                             // The index keeps the names unique: false and true have the same type
                             // and would otherwise give the same test name.
                             return LuMisc::typeOf(info.param) + std::to_string(info.index);
                         });

} // namespace
