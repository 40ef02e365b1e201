/*
 * Checks how answers find their dialog. An answer goes straight to the dialog on screen; one given
 * while none is showing is kept and delivered through a posted task once a dialog appears. The
 * fixture stores those tasks, so a test decides when they run.
 */
#include "platform/ShownDialogs.h"

#include <gtest/gtest.h>

namespace {

using platform::DialogRecord;

// Dialogs of two buttons whose choices are noted; the posted deliveries wait for runPosted().
struct ShownDialogsTest : testing::Test {
    std::vector<std::function<void()>> posted;
    std::vector<std::string> logLines;
    std::vector<std::string> heard;
    platform::ShownDialogs dialogs{
        [this](std::function<void()> task) { posted.push_back(std::move(task)); },
        [this](std::string_view line) { logLines.emplace_back(line); },
        platform::ShownDialogs::logging(
            [this](std::string_view line) { logLines.emplace_back(line); })};

    // The callback returns false for an index outside 0 and 1, which leaves the dialog open. For a
    // valid one it notes the choice and reports the dialog closed.
    void show(const std::string& title) {
        dialogs.shown({title, "Message", {"Yes", "No"}}, [this, title](int index) {
            if (index < 0 || index > 1) {
                return false;
            }
            heard.push_back(title + " " + std::to_string(index));
            dialogs.closed();
            return true;
        });
    }
    void runPosted() {
        // The list is emptied before the tasks run, so a task that posts another neither disturbs
        // this loop nor has it run in the same round.
        for (auto tasks = std::exchange(posted, {}); auto& task : tasks) {
            task();
        }
    }
};

TEST_F(ShownDialogsTest, AnAnswerReachesTheDialogOnScreenAndEachShownIsLogged) {
    show("Title");
    EXPECT_TRUE(dialogs.showing());
    EXPECT_EQ(logLines, std::vector<std::string>{"zibbo: dialog \"Title\" \"Message\" [Yes] [No]"});
    EXPECT_TRUE(dialogs.answer(1));
    EXPECT_EQ(heard, std::vector<std::string>{"Title 1"});
    EXPECT_FALSE(dialogs.showing());
}

TEST_F(ShownDialogsTest, AnIndexThatNamesNoButtonIsReportedAndTheDialogStays) {
    show("Title");
    EXPECT_FALSE(dialogs.answer(5));
    EXPECT_EQ(logLines.back(), "zibbo: answer 5 names no button of the dialog \"Title\"");
    EXPECT_TRUE(dialogs.showing());
    EXPECT_TRUE(dialogs.answer(0));
    EXPECT_EQ(heard, std::vector<std::string>{"Title 0"});
}

// Kept answers are used up in the order given: 1 for the first dialog, 0 for the second.
TEST_F(ShownDialogsTest, AnAnswerGivenEarlyReachesTheNextDialogsInADeliveryOfItsOwn) {
    EXPECT_TRUE(dialogs.answer(1));
    EXPECT_TRUE(dialogs.answer(0));
    show("First");
    EXPECT_TRUE(heard.empty()) << "answered inside the call that showed it";
    runPosted();
    show("Second");
    runPosted();
    EXPECT_EQ(heard, (std::vector<std::string>{"First 1", "Second 0"}));
    show("Third"); // nothing kept for it
    runPosted();
    EXPECT_TRUE(dialogs.showing());
}

// The posted answer belongs to "First". Once that dialog is closed, the delivery must not choose a
// button of "Second".
TEST_F(ShownDialogsTest, AKeptAnswerForADialogGoneMeanwhileReachesNoOther) {
    dialogs.answer(1);
    show("First");
    dialogs.closed(); // the user chose before the answer's delivery
    show("Second");
    runPosted();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(dialogs.showing());
}

} // namespace
