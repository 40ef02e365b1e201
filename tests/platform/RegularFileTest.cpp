/*
 * Checks that a file is opened only if it is a regular file within a size limit, and is then read
 * whole. Opening and reading are separate steps that can each fail, and either one reports its
 * reason through the same kind of error text. The size is checked at both steps, because a file
 * can grow between them. Every test works in a fresh folder of its own, removed afterwards.
 */
#include "platform/RegularFile.h"

#include "support/NonFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using platform::RegularFile;

class RegularFileTest : public testing::Test {
protected:
    // The test's name and the process id make the folder unique among tests running in parallel. A
    // process id can be reused, so anything left by an earlier, interrupted run is removed first.
    void SetUp() override {
        folder_ = std::filesystem::path(testing::TempDir()) /
                  ("zibbo_regular_" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Binary mode keeps the byte count equal to the length of the contents. The temporary stream
    // is closed before the path is returned, so the file is complete when it is opened.
    std::string write(const std::string& name, const std::string& contents) {
        std::ofstream(folder_ / name, std::ios::binary) << contents;
        return (folder_ / name).string();
    }

    std::filesystem::path folder_;
};

TEST_F(RegularFileTest, AFileIsReadWhole) {
    std::string error;
    std::optional<RegularFile> file = RegularFile::open(write("a.txt", "abcdef"), error);
    ASSERT_TRUE(file.has_value()) << error;
    EXPECT_EQ(file->size(), 6u);
    EXPECT_EQ(file->readAll(error), "abcdef");
}

// Opening a pipe would wait for a writer, and reading /dev/zero would never end: each is
// refused at once.
TEST_F(RegularFileTest, WhatIsNoFileIsRefusedAtOnceSayingWhatItIs) {
    for (const NonFile& made : makeNonFiles(folder_)) {
        std::string error;
        EXPECT_FALSE(RegularFile::open((folder_ / made.name).string(), error).has_value())
            << made.name;
        EXPECT_EQ(error, made.reason) << made.name;
    }
}

// This is the system's own text for ENOENT, passed on without the path.
TEST_F(RegularFileTest, AMissingFileGivesTheSystemsReason) {
    std::string error;
    EXPECT_FALSE(RegularFile::open((folder_ / "missing").string(), error).has_value());
    EXPECT_EQ(error, "No such file or directory");
}

// The limit is inclusive: 1048577 bytes are refused on opening, while 1048576 are opened and read.
TEST_F(RegularFileTest, AFileLargerThanTheLimitIsRefusedAndOneAtTheLimitRead) {
    const std::size_t limit = std::size_t{1} << 20;
    std::string error;
    EXPECT_FALSE(RegularFile::open(write("big", std::string(limit + 1, 'x')), error, limit));
    EXPECT_EQ(error, "it is larger than 1 MiB, the most a file may hold");
    std::optional<RegularFile> file =
        RegularFile::open(write("edge", std::string(limit, 'x')), error, limit);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->readAll(error)->size(), limit);
}

TEST_F(RegularFileTest, AFileThatGrowsPastTheLimitWhileReadIsRefused) {
    const std::size_t limit = std::size_t{1} << 20;
    const std::string path = write("growing", "small");
    std::string error;
    std::optional<RegularFile> file = RegularFile::open(path, error, limit);
    ASSERT_TRUE(file.has_value());
    // The file held 5 bytes when it was opened, well within the limit. It now holds 1048581, so a
    // check made only on opening would let it through; reading has to enforce the limit again.
    std::ofstream(path, std::ios::binary | std::ios::app) << std::string(limit, 'x');
    EXPECT_FALSE(file->readAll(error).has_value());
    EXPECT_EQ(error, "it is larger than 1 MiB, the most a file may hold");
}

} // namespace
