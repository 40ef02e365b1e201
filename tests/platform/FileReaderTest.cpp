/*
 * Checks what a FileReader delivers for files under its root: progress by chunks, then the
 * contents, or an error. Reads are answered as tasks put in a TaskQueue, and nothing reaches the
 * caller until those tasks are run. The fixture records deliveries as text lines, and deliverAll
 * waits for the reader before running the tasks on the test's own thread, so whole sequences can
 * be compared. Other tests leave the tasks queued, or destroy the reader first, to pin down when a
 * delivery may happen.
 */
#include "platform/FileReader.h"

#include "support/NonFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

using platform::FileReader;
using platform::TaskQueue;

class FileReaderTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::path(testing::TempDir()) /
                ("zibbo_reader_" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                 std::to_string(getpid()));
        std::filesystem::remove_all(root_);
        // Files go in a subfolder so that a test can root its reader at "data" and still have a
        // real file just outside it.
        std::filesystem::create_directories(root_ / "data");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // The parent folder must already exist, as a file stream makes none.
    void write(const std::string& path, const std::string& contents) {
        std::ofstream(root_ / path, std::ios::binary) << contents;
    }

    // Records the deliveries of a read as lines.
    platform::FileReadCalls recorder(const std::string& name) {
        // The three calls are progress, completion and error, in that order. They run after
        // recorder has returned, so each keeps its own copy of `name`; they also keep `this`, so
        // the tasks must run while the fixture lives.
        return {[this, name](std::size_t loaded, std::size_t total) {
                    events_.push_back(name + " progress " + std::to_string(loaded) + "/" +
                                      std::to_string(total));
                },
                [this, name](std::string contents) {
                    events_.push_back(name + " complete " + contents);
                },
                [this, name](std::string message) {
                    events_.push_back(name + " error");
                    messages_.push_back(message);
                }};
    }

    // Runs what the reader queued, as the main loop does, once every read is answered.
    void deliverAll(FileReader& reader) {
        // takeAll hands over only what is queued at that moment, so without this wait the answers
        // of unfinished reads would be missed.
        reader.waitIdle();
        for (TaskQueue::Task& task : queue_.takeAll()) {
            task();
        }
    }

    std::filesystem::path root_;
    // Belongs to the fixture rather than to a reader, so tasks can outlive the reader that queued
    // them.
    TaskQueue queue_;
    // Errors are noted here without their wording, which goes to messages_; order and text can
    // then be checked apart.
    std::vector<std::string> events_;
    std::vector<std::string> messages_;
};

TEST_F(FileReaderTest, ReportsProgressByChunksThenTheContents) {
    write("data/words.txt", "abcdefghij");
    // With chunks of 4 bytes, the ten bytes arrive as 4, 4 and 2, and progress gives the running
    // total: 4, 8, 10.
    FileReader reader(root_.string(), queue_, 4);
    reader.read("data/words.txt", recorder("words"));
    deliverAll(reader);
    EXPECT_EQ(events_,
              (std::vector<std::string>{"words progress 4/10", "words progress 8/10",
                                        "words progress 10/10", "words complete abcdefghij"}));
}

// Eight bytes are exactly two chunks of 4. The end must be noticed without a further empty chunk,
// which would report 8/8 twice.
TEST_F(FileReaderTest, AFileOfWholeChunksEndsWithItsLastChunk) {
    write("data/even.txt", "abcdefgh");
    FileReader reader(root_.string(), queue_, 4);
    reader.read("data/even.txt", recorder("even"));
    deliverAll(reader);
    EXPECT_EQ(events_, (std::vector<std::string>{"even progress 4/8", "even progress 8/8",
                                                 "even complete abcdefgh"}));
}

TEST_F(FileReaderTest, AnEmptyFileCompletesEmpty) {
    write("data/empty.txt", "");
    FileReader reader(root_.string(), queue_);
    reader.read("data/empty.txt", recorder("empty"));
    deliverAll(reader);
    // No bytes means no progress call. The trailing space is the recorder's separator, followed by
    // empty contents.
    EXPECT_EQ(events_, std::vector<std::string>{"empty complete "});
}

TEST_F(FileReaderTest, AMissingFileGivesAnErrorNamingIt) {
    FileReader reader(root_.string(), queue_);
    reader.read("data/missing.xml", recorder("missing"));
    deliverAll(reader);
    EXPECT_EQ(events_, std::vector<std::string>{"missing error"});
    ASSERT_EQ(messages_.size(), 1u);
    // The message names the path as it was asked for, without the root in front.
    EXPECT_EQ(messages_[0], "cannot read 'data/missing.xml': No such file or directory");
}

TEST_F(FileReaderTest, ADirectoryGivesAnError) {
    FileReader reader(root_.string(), queue_);
    reader.read("data", recorder("folder"));
    deliverAll(reader);
    EXPECT_EQ(events_, std::vector<std::string>{"folder error"});
}

TEST_F(FileReaderTest, WhatIsNoFileGivesAnErrorSayingWhatItIs) {
    const std::vector<NonFile> made = makeNonFiles(root_ / "data");
    FileReader reader(root_.string(), queue_);
    for (const NonFile& nonFile : made) {
        reader.read("data/" + nonFile.name, recorder(nonFile.name));
    }
    deliverAll(reader);
    // Stops the test before the loop below would index past the recorded lines.
    ASSERT_EQ(messages_.size(), made.size());
    // Reads are answered in the order asked, so the same index finds a non-file, its event and its
    // message.
    for (std::size_t at = 0; at < made.size(); ++at) {
        EXPECT_EQ(events_[at], made[at].name + " error");
        EXPECT_EQ(messages_[at], "cannot read 'data/" + made[at].name + "': " + made[at].reason);
    }
}

TEST_F(FileReaderTest, APathClimbingOutOfTheRootIsRefused) {
    // The file exists and can be read, so the error can come only from the refusal and not from a
    // missing file.
    write("outside.txt", "secret");
    FileReader reader((root_ / "data").string(), queue_);
    reader.read("../outside.txt", recorder("outside"));
    deliverAll(reader);
    EXPECT_EQ(events_, std::vector<std::string>{"outside error"});
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0],
              "refused to read '../outside.txt': the path leads out of the data root");
}

TEST_F(FileReaderTest, AnAbsolutePathIsRefusedAsOneClimbingOut) {
    write("outside.txt", "secret");
    FileReader reader((root_ / "data").string(), queue_);
    const std::string absolute = (root_ / "outside.txt").string();
    reader.read(absolute, recorder("outside"));
    deliverAll(reader);
    EXPECT_EQ(events_, std::vector<std::string>{"outside error"});
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0],
              "refused to read '" + absolute + "': the path leads out of the data root");
}

TEST_F(FileReaderTest, NothingIsDeliveredInsideTheCallThatAsked) {
    write("data/a.txt", "a");
    FileReader reader(root_.string(), queue_);
    reader.read("data/a.txt", recorder("a"));
    // A refusal needs no disk access and could be answered at once; it must still wait in the
    // queue like any other outcome.
    reader.read("../refused.txt", recorder("refused"));
    reader.waitIdle();
    EXPECT_TRUE(events_.empty());
    EXPECT_FALSE(queue_.empty());
}

// The longest file is asked first and a missing one stands in the middle, so an answer that
// overtook another would show. With chunks of 8, the first reports 8/10 and 10/10, while the last
// fits in one chunk.
TEST_F(FileReaderTest, ReadsAreAnsweredInTheOrderAsked) {
    write("data/first.txt", std::string(10, 'x'));
    write("data/second.txt", "yy");
    FileReader reader(root_.string(), queue_, 8);
    reader.read("data/first.txt", recorder("first"));
    reader.read("data/gone.txt", recorder("gone"));
    reader.read("data/second.txt", recorder("second"));
    deliverAll(reader);
    EXPECT_EQ(events_, (std::vector<std::string>{"first progress 8/10", "first progress 10/10",
                                                 "first complete xxxxxxxxxx", "gone error",
                                                 "second progress 2/2", "second complete yy"}));
}

TEST_F(FileReaderTest, OutcomesRunOnTheThreadThatDrainsTheQueue) {
    write("data/a.txt", "a");
    std::vector<std::thread::id> threads;
    FileReader reader(root_.string(), queue_);
    // The file exists, so no error call is given. One byte makes one progress call and one
    // completion, hence the two thread ids expected below.
    reader.read("data/a.txt",
                {[&](std::size_t, std::size_t) { threads.push_back(std::this_thread::get_id()); },
                 [&](std::string) { threads.push_back(std::this_thread::get_id()); }, nullptr});
    deliverAll(reader);
    ASSERT_EQ(threads.size(), 2u);
    for (std::thread::id thread : threads) {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
}

TEST_F(FileReaderTest, OutcomesStillQueuedWhenTheReaderGoesAreDropped) {
    write("data/a.txt", "a");
    {
        FileReader reader(root_.string(), queue_);
        reader.read("data/a.txt", recorder("a"));
        reader.read("../refused.txt", recorder("refused"));
        reader.waitIdle();
    }
    // The tasks are still in the queue after the reader has gone. Running them must deliver
    // nothing, so dropping happens when a task runs, not by emptying the queue.
    ASSERT_FALSE(queue_.empty());
    for (TaskQueue::Task& task : queue_.takeAll()) {
        task();
    }
    EXPECT_TRUE(events_.empty());
}

} // namespace
