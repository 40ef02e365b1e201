/*
 * Runs a separate writer program on an SQLite storage file and checks which of its writes survive,
 * first when it is killed and then when this process writes to the same file. Writer starts the
 * program with a pipe on its standard output, where a printed number stands for a write that has
 * returned. The tests read these numbers with next(), collect the end of the process with wait(),
 * and then compare the stored counter with the last number read.
 */
#include "platform/sqlite/SqliteStorage.h"
#include "support/BackendHarness.h"
#include "support/FileContents.h"
#include "vexa/lumo/net/LuHTML.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The writer program, its printed values read line by line.
class Writer {
public:
    // A failed pipe or fork leaves started() false. Check that before calling next(), which hands
    // `output_` to fgets without looking at it.
    Writer(const std::string& storage, const std::string& log, long count) {
        int ends[2];
        if (pipe(ends) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(ends[1], STDOUT_FILENO);
            close(ends[0]);
            close(ends[1]);
            const std::string counted = std::to_string(count);
            execl(ZIBBO_SHARE_VAR_WRITER, ZIBBO_SHARE_VAR_WRITER, storage.c_str(), log.c_str(),
                  counted.c_str(), static_cast<char*>(nullptr));
            // Reached only when execl failed. _exit skips the exit handlers and the buffered
            // output that the child copied from the test program.
            _exit(127);
        }
        // The parent has to give up its own write end: while it stayed open, the pipe would never
        // report its end and next() would block after the writer's death.
        close(ends[1]);
        output_ = fdopen(ends[0], "r");
    }
    ~Writer() {
        if (output_) {
            std::fclose(output_);
        }
        // Covers a test that returned early from an ASSERT: the child is killed and reaped instead
        // of being left running.
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            wait();
        }
    }

    bool started() const { return pid_ > 0 && output_ != nullptr; }
    // The next printed value, or 0 at the end of the output.
    long next() {
        // Zero can serve as the end mark because the printed values count up from 1.
        char line[64];
        return std::fgets(line, sizeof line, output_) ? std::atol(line) : 0;
    }
    void killNow() { kill(pid_, SIGKILL); }
    // The status of the ended process.
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        // Once reaped, the process number may be given to another process, so the destructor must
        // not signal it again.
        waited_ = true;
        return status;
    }

private:
    pid_t pid_ = -1;
    std::FILE* output_ = nullptr;
    bool waited_ = false;
};

class ShareVarKillTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(testing::TempDir()) /
                  ("zibbo_kill_" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "_" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

// Well above 300, the highest count after which the kill comes, so that the writer is still busy
// when it dies.
constexpr long WRITES = 1000;

// Killed at a random moment, the writer leaves the last value it printed, or a later one whose
// write had reached the disk when it died, and a key list that still reads.
TEST_F(ShareVarKillTest, AKillNeverLosesAWriteThatReturned) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string file =
            (folder_ / ("storage" + std::to_string(seed) + ".sqlite")).string();
        // Fixed seeds repeat the same counts and pauses in each run, though the exact moment of
        // the kill still depends on the scheduler.
        std::mt19937 generator(seed);
        const long killAfter = std::uniform_int_distribution<long>(1, 300)(generator);
        const auto pause =
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(generator));

        Writer writer(file, (folder_ / "writer.log").string(), WRITES);
        ASSERT_TRUE(writer.started());
        long printed = 0;
        while (printed < killAfter) {
            const long value = writer.next();
            // At the end of the output next() gives 0, which fails here instead of keeping the
            // loop running forever.
            ASSERT_EQ(value, printed + 1) << "the writer stopped early";
            printed = value;
        }
        // Up to 3 milliseconds more, so that the kill falls at different points of the writer's
        // work.
        std::this_thread::sleep_for(pause);
        // The pipe keeps what was written to it before the kill, so the remaining numbers can
        // still be read afterwards.
        writer.killNow();
        // What it printed before it died was returned by setShareVar too.
        for (long value; (value = writer.next()) != 0;) {
            printed = value;
        }
        const int status = writer.wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        ASSERT_LT(printed, WRITES);

        BackendHarness harness;
        platform::SqliteStorage storage(harness.context(), file);
        EXPECT_TRUE(harness.logLines.empty()) << harness.logLines.front();
        const DynValue stored = storage.read("counter", "counter");
        ASSERT_TRUE(stored.isNumber()) << stored.text();
        EXPECT_GE(stored.number(), printed);
        // With 120 as the last number read, the file may hold 120, or 121 if the writer died
        // between storing the value and printing it.
        EXPECT_LE(stored.number(), printed + 1);
        const DynValue keys = storage.read(LuHTML::KEY_LIST, LuHTML::KEY_LIST);
        ASSERT_TRUE(keys.isList()) << keys.text();
        EXPECT_EQ(keys.text(), "counter");
    }
}

// A second process on the same file waits for the other's lock instead of failing: both write
// all they have to.
TEST_F(ShareVarKillTest, TwoProcessesOnOneFileBothWriteEverything) {
    const std::string file = (folder_ / "storage.sqlite").string();
    const fs::path log = folder_ / "writer.log";
    constexpr long COUNT = 200;
    Writer writer(file, log.string(), COUNT);
    ASSERT_TRUE(writer.started());
    // Waiting for the first number makes sure that the writer has started on the file before this
    // process opens it.
    ASSERT_EQ(writer.next(), 1);

    BackendHarness harness;
    platform::SqliteStorage storage(harness.context(), file);
    for (long value = 1; value <= COUNT; ++value) {
        storage.write("other", "other", value);
        ASSERT_TRUE(storage.flush("other")) << value;
    }
    // Starts at 1 because the first number has been read already.
    long printed = 1;
    for (long value; (value = writer.next()) != 0;) {
        printed = value;
    }
    const int status = writer.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(printed, COUNT);
    EXPECT_TRUE(harness.logLines.empty()) << harness.logLines.front();
    // The harness hears only this process; what the writer reported has to be looked up in its own
    // log file.
    EXPECT_EQ(fileContents(log).find("storage"), std::string::npos) << fileContents(log);

    platform::SqliteStorage reopened(harness.context(), file);
    EXPECT_EQ(reopened.read("counter", "counter").number(), COUNT);
    EXPECT_EQ(reopened.read("other", "other").number(), COUNT);
}

} // namespace
