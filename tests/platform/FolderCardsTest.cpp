/*
 * Checks that FolderCards writes cards outside the call that asks for them and tells each outcome
 * through the main thread's queue. The fixture supplies the folder, a writer that puts the
 * picture's size in the file as text, the queue and a log that gathers lines. Tests save inside an
 * inner scope, whose end destroys the FolderCards and waits for its cards, and only then call
 * deliver to hear the outcomes.
 */
#include "platform/FolderCards.h"

#include "platform/TaskQueue.h"
#include "support/FileContents.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::CardOutcome;
using platform::FolderCards;

class FolderCardsTest : public testing::Test {
protected:
    FolderCardsTest()
        : folder_(fs::path(testing::TempDir()) /
                  ("zibbo_folder_cards_" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "_" + std::to_string(getpid()))) {
        // The folder is cleared but not made, so the first card written has to create it.
        fs::remove_all(folder_);
    }
    ~FolderCardsTest() override { fs::remove_all(folder_); }

    // Cards into `folder`, each file holding its width and height as text.
    std::unique_ptr<FolderCards> cardsIn(const fs::path& folder) {
        return std::make_unique<FolderCards>(FolderCards::Parts{
            folder.string(),
            [](const std::string& file, const display::PixelBuffer& pixels, std::string&) {
                // The writer may run away from the test's thread, so it captures nothing of the
                // fixture and works only on what it is given.
                std::ofstream(file) << pixels.width << "x" << pixels.height;
                return true;
            },
            queue_, [this](std::string_view line) { lines_.emplace_back(line); }});
    }

    // Runs what was handed to the main thread.
    void deliver() {
        for (const platform::TaskQueue::Task& task : queue_.takeAll()) {
            task();
        }
    }

    // The queue and the log lines are fixture members because queued outcomes are run after the
    // FolderCards that produced them has gone.
    fs::path folder_;
    platform::TaskQueue queue_;
    std::vector<std::string> lines_;
};

TEST_F(FolderCardsTest, TheCardIsWrittenAwayFromTheCallAndItsOutcomeComesOnTheMainThread) {
    std::vector<CardOutcome> outcomes;
    {
        // Leaving this scope must not lose outcomes: both are still delivered afterwards, whereas
        // a FileReader drops its own when it goes.
        std::unique_ptr<FolderCards> cards = cardsIn(folder_);
        EXPECT_TRUE(cards->offered());
        cards->save(display::PixelBuffer(12, 7),
                    [&](const CardOutcome& outcome) { outcomes.push_back(outcome); });
        cards->save(display::PixelBuffer(3, 4),
                    [&](const CardOutcome& outcome) { outcomes.push_back(outcome); });
        EXPECT_TRUE(outcomes.empty()) << "never inside the call";
    } // the cards asked for are written before the cards go
    EXPECT_TRUE(outcomes.empty()) << "only the main thread hears the outcome";
    deliver();
    ASSERT_EQ(outcomes.size(), 2u);
    for (const CardOutcome& outcome : outcomes) {
        ASSERT_TRUE(outcome.written) << outcome.error;
        EXPECT_EQ(fs::path(outcome.path).parent_path(), folder_);
        // The real clock is used here, so the suffix is optional: two cards in one second give a
        // plain name and a -2, while two that straddle a second are both plain.
        EXPECT_TRUE(std::regex_match(fs::path(outcome.path).filename().string(),
                                     std::regex(R"(zibbo-\d{8}-\d{6}(-2)?\.png)")));
    }
    // Two different sizes show that each outcome belongs to its own picture and that they come in
    // the order asked.
    EXPECT_EQ(fileContents(outcomes[0].path), "12x7");
    EXPECT_EQ(fileContents(outcomes[1].path), "3x4");
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_EQ(lines_[0], "zibbo: card written to " + outcomes[0].path);
}

TEST_F(FolderCardsTest, WithoutAFolderNoCardsAreOffered) {
    EXPECT_FALSE(cardsIn("")->offered());
}

TEST_F(FolderCardsTest, AFolderThatCannotBeMadeIsLoggedAndTold) {
    // A regular file stands where the parent folder should be, so "Zibbo" cannot be made under it.
    std::ofstream(folder_.string()) << "a file";
    CardOutcome told;
    {
        std::unique_ptr<FolderCards> cards = cardsIn(folder_ / "Zibbo");
        cards->save(display::PixelBuffer(1, 1),
                    [&](const CardOutcome& outcome) { told = outcome; });
    }
    deliver();
    EXPECT_FALSE(told.written);
    EXPECT_EQ(told.folder, (folder_ / "Zibbo").string());
    ASSERT_EQ(lines_.size(), 1u);
    // rfind starting at position 0 can match only at the beginning, so this checks the prefix and
    // leaves the wording of the system's error open.
    EXPECT_EQ(
        lines_[0].rfind("zibbo: cannot write a card in the folder '" + told.folder + "': ", 0), 0u)
        << lines_[0];
    fs::remove(folder_);
}

} // namespace
