/*
 * Drives the dialogs without a window. showAlert() and showRate() log the dialog they would show,
 * answer() picks a button by its index, and endOfFrame() settles what is still open. The choice
 * reaches the caller only when runDeliveries() runs the queued tasks, so the tests check it after
 * that call.
 */
#include "platform/sdl/SdlDialogs.h"

#include "support/BackendHarness.h"

#include <gtest/gtest.h>

namespace {

// Headless, a dialog is recorded and logged, and its choice comes as a delivery of its own.
struct HeadlessDialogsTest : testing::Test {
    BackendHarness harness;
    std::vector<std::string> opened;
    std::vector<int> choices;
    std::optional<platform::SdlDialogs> dialogs;

    void SetUp() override {
        // Set before the dialogs are made from the harness's context.
        harness.options.headless = true;
        // Stands in for the browser: it keeps the address and says that the page was opened.
        dialogs.emplace(harness.context(), [this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }
    platform::Dialogs::AlertChoice record() {
        return [this](int index) { choices.push_back(index); };
    }
    void runDeliveries() {
        for (auto& task : harness.deliveries.takeAll()) {
            task();
        }
    }
};

TEST_F(HeadlessDialogsTest, AnAnswerArrivesAsADeliveryOfItsOwn) {
    dialogs->showAlert("Title", "Message", {"Yes", "No"}, record());
    ASSERT_EQ(harness.logLines.size(), 1u);
    EXPECT_EQ(harness.logLines[0], "zibbo: dialog \"Title\" \"Message\" [Yes] [No]");
    dialogs->answer(1);
    // The caller's function must not run inside answer(), only in the delivery that follows.
    EXPECT_TRUE(choices.empty());
    runDeliveries();
    EXPECT_EQ(choices, std::vector<int>{1});
}

TEST_F(HeadlessDialogsTest, AnAnswerGivenEarlyWaitsForTheNextDialog) {
    dialogs->answer(1);
    dialogs->showAlert("Later", "", {"A", "B"}, record());
    dialogs->endOfFrame(); // answered already: nothing left for the first button
    runDeliveries();
    EXPECT_EQ(choices, std::vector<int>{1});
}

TEST_F(HeadlessDialogsTest, WhatIsLeftAtTheEndOfTheFrameGetsItsFirstButtonAndALogLine) {
    // Without buttons the dialog gets a single "OK", so index 0 is a valid answer for it.
    dialogs->showAlert("Alone", "", {}, record());
    dialogs->showAlert("Second", "", {"Go", "Stay"}, record());
    dialogs->answer(5); // names no button of "Alone": reported, the dialog waits
    EXPECT_NE(harness.logLines.back().find("names no button"), std::string::npos);
    // Both dialogs are open here. They are answered in the order they were shown, which leaves the
    // line about "Second" as the last one in the log.
    dialogs->endOfFrame();
    EXPECT_NE(harness.logLines.back().find("\"Second\" left unanswered, answered with \"Go\""),
              std::string::npos)
        << harness.logLines.back();
    runDeliveries();
    EXPECT_EQ(choices, (std::vector<int>{0, 0}));
    EXPECT_NE(harness.logLines[0].find("[OK]"), std::string::npos); // no button: "OK"
}

TEST_F(HeadlessDialogsTest, TheRatingPromptOpensTheStorePageOnlyWhenRateIsChosen) {
    std::vector<platform::RateChoice> rates;
    const platform::RatePromptTexts texts{"Like it?", "Rate it", "Sure", "Later", "Never"};
    // Asked for before createRate(), the prompt only leaves a log line. It opens no dialog and
    // calls nothing back, so the answers below go to the later prompts.
    dialogs->showRate(texts, [&](platform::RateChoice choice) { rates.push_back(choice); });
    EXPECT_NE(harness.logLines.back().find("never created"), std::string::npos);

    dialogs->createRate("https://store.test/app/zibbo", "TITLE", "MESSAGE");
    // Rate comes last, so the single address in `opened` can only stem from index 0. Never and
    // Later open nothing.
    for (int index : {2, 1, 0}) {
        dialogs->showRate(texts, [&](platform::RateChoice choice) { rates.push_back(choice); });
        dialogs->answer(index);
        runDeliveries();
    }
    EXPECT_EQ(harness.logLines[1], "zibbo: dialog \"Like it?\" \"Rate it\" [Sure] [Later] [Never]");
    EXPECT_EQ(rates, (std::vector<platform::RateChoice>{platform::RateChoice::Never,
                                                        platform::RateChoice::Later,
                                                        platform::RateChoice::Rate}));
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.test/app/zibbo"});
}

} // namespace
