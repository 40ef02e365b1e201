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
    Writer(const std::string& storage, const std::string& log, long count,
           const std::vector<std::string>& names = {}) {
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
            std::vector<const char*> arguments = {ZIBBO_SHARE_VAR_WRITER, storage.c_str(),
                                                  log.c_str(), counted.c_str()};
            for (const std::string& name : names) {
                arguments.push_back(name.c_str());
            }
            arguments.push_back(nullptr);
            execv(ZIBBO_SHARE_VAR_WRITER, const_cast<char* const*>(arguments.data()));
            _exit(127);
        }
        close(ends[1]);
        output_ = fdopen(ends[0], "r");
    }
    ~Writer() {
        if (output_) {
            std::fclose(output_);
        }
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

// The storage of `file` as the next launch finds it.
std::unique_ptr<platform::SqliteStorage> reopen(BackendHarness& harness, const std::string& file) {
    auto storage = std::make_unique<platform::SqliteStorage>(harness.context(), file);
    harness.workers.waitIdle();
    return storage;
}

// The rows of `area`, each the number it was written with: 1 to the count, each once.
void expectRowsOneTo(platform::Storage& storage, const std::string& area, long count) {
    const std::vector<platform::Storage::Entry> rows = storage.entries(area);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(count)) << area;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        EXPECT_EQ(rows[index].value.text(), std::to_string(index + 1)) << area;
    }
}

// Killed at a random moment, the writer leaves the last value it printed, or a later one whose
// write had reached the disk when it died, in all the variables and rows it writes together (the
// combination with the row going back reaches, as the screen writes them, a hold and a
// favourite), and a key list that still reads. No row written before is lost.
TEST_F(ShareVarKillTest, AKillNeverLosesAWriteThatReturned) {
    const std::vector<std::string> NAMES = {"word1",    "word2",       "media",
                                            "history/", "holds/hold1", "favourites/"};
    for (unsigned seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string file =
            (folder_ / ("storage" + std::to_string(seed) + ".sqlite")).string();
        std::mt19937 generator(seed);
        const long killAfter = std::uniform_int_distribution<long>(1, 300)(generator);
        const auto pause =
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(generator));

        Writer writer(file, (folder_ / "writer.log").string(), WRITES, NAMES);
        ASSERT_TRUE(writer.started());
        long printed = 0;
        while (printed < killAfter) {
            const long value = writer.next();
            ASSERT_EQ(value, printed + 1) << "the writer stopped early";
            printed = value;
        }
        std::this_thread::sleep_for(pause);
        writer.killNow();
        // What it printed before it died was reported written too.
        for (long value; (value = writer.next()) != 0;) {
            printed = value;
        }
        const int status = writer.wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        ASSERT_LT(printed, WRITES);

        BackendHarness harness;
        const auto storage = reopen(harness, file);
        const DynValue stored = storage->read("word1", "word1");
        ASSERT_TRUE(stored.isNumber()) << stored.text();
        EXPECT_GE(stored.number(), printed);
        EXPECT_LE(stored.number(), printed + 1);
        for (const char* name : {"word2", "media"}) {
            EXPECT_EQ(storage->read(name, name).text(), stored.text()) << name;
        }
        EXPECT_EQ(storage->read("holds", "hold1").text(), stored.text());
        expectRowsOneTo(*storage, "history", static_cast<long>(stored.number()));
        expectRowsOneTo(*storage, "favourites", static_cast<long>(stored.number()));
        const DynValue keys = storage->read(LuHTML::KEY_LIST, LuHTML::KEY_LIST);
        ASSERT_TRUE(keys.isList()) << keys.text();
        EXPECT_EQ(keys.text(), "word1,word2,media");
        EXPECT_TRUE(harness.logLines.empty()) << harness.logLines.front();
    }
}

// A second process on the same file takes turns with the other's lock instead of failing: both
// write all they have to.
TEST_F(ShareVarKillTest, TwoProcessesOnOneFileBothWriteEverything) {
    const std::string file = (folder_ / "storage.sqlite").string();
    const fs::path log = folder_ / "writer.log";
    constexpr long COUNT = 200;
    Writer writer(file, log.string(), COUNT);
    ASSERT_TRUE(writer.started());
    ASSERT_EQ(writer.next(), 1);

    BackendHarness harness;
    {
        const auto storage = reopen(harness, file);
        for (long value = 1; value <= COUNT; ++value) {
            storage->write("other", "other", value);
            ASSERT_TRUE(storage->flush("other")) << value;
        }
        EXPECT_TRUE(storage->waitUntilWritten(std::chrono::minutes(1)));
    }
    long printed = 1;
    for (long value; (value = writer.next()) != 0;) {
        printed = value;
    }
    const int status = writer.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(printed, COUNT);
    for (auto& task : harness.deliveries.takeAll()) {
        task();
    }
    EXPECT_TRUE(harness.logLines.empty()) << harness.logLines.front();
    EXPECT_EQ(fileContents(log).find("storage"), std::string::npos) << fileContents(log);

    const auto reopened = reopen(harness, file);
    EXPECT_EQ(reopened->read("counter", "counter").text(), std::to_string(COUNT));
    EXPECT_EQ(reopened->read("other", "other").text(), std::to_string(COUNT));
}

// Two instances started at once on a file that does not exist yet: the second finds the file
// the first is making, and SQLite's locking lets them take turns. Nothing is moved aside and
// neither loses a value, nor a row it added beside the other's.
TEST_F(ShareVarKillTest, TwoInstancesOnANewFileMoveNothingAsideAndLoseNothing) {
    constexpr long COUNT = 5;
    for (int trial = 1; trial <= 30; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const fs::path trialFolder = folder_ / std::to_string(trial);
        fs::create_directories(trialFolder);
        const std::string file = (trialFolder / "storage.sqlite").string();
        std::vector<std::unique_ptr<Writer>> writers;
        for (const char* name : {"one", "two"}) {
            writers.push_back(std::make_unique<Writer>(
                file, (trialFolder / (std::string(name) + ".log")).string(), COUNT,
                std::vector<std::string>{name, "history/"}));
        }
        for (const auto& writer : writers) {
            ASSERT_TRUE(writer->started());
            long printed = 0;
            for (long value; (value = writer->next()) != 0;) {
                printed = value;
            }
            const int status = writer->wait();
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
            EXPECT_EQ(printed, COUNT);
        }
        for (const char* name : {"one", "two"}) {
            const std::string log = fileContents(trialFolder / (std::string(name) + ".log"));
            EXPECT_EQ(log.find("storage"), std::string::npos) << name << ": " << log;
        }
        for (const auto& entry : fs::directory_iterator(trialFolder)) {
            EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
        }
        BackendHarness harness;
        const auto storage = reopen(harness, file);
        EXPECT_EQ(storage->read("one", "one").text(), std::to_string(COUNT));
        EXPECT_EQ(storage->read("two", "two").text(), std::to_string(COUNT));
        EXPECT_EQ(storage->entries("history").size(), static_cast<std::size_t>(2 * COUNT));
    }
}

} // namespace
