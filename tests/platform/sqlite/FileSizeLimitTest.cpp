#include "support/FileContents.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(ZIBBO_BUILD_DIR)

namespace {

namespace fs = std::filesystem;

// Under a file size limit too small for the storage's journal index (32 KiB), the program
// neither dies of SIGXFSZ nor stops: the storage says it keeps its values in memory.
TEST(FileSizeLimitTest, ALimitBelowTheJournalsSizeLeavesTheValuesInMemory) {
    const fs::path folder = temporaryFileOfThisProcess("file-size-limit");
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string program = std::string(ZIBBO_BUILD_DIR) + "/zibbo";
    const std::string storage = (folder / "storage.sqlite").string();
    const std::string log = (folder / "debug.log").string();

    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{16 * 1024, 16 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        execl(program.c_str(), program.c_str(), "--headless", "--frames", "30", "--mute",
              "--offline", "--data", ZIBBO_ASSETS_DIR, "--storage", storage.c_str(), "--log",
              log.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    const std::string lines = fileContents(log);
    EXPECT_NE(lines.find("zibbo: storage: cannot use " + storage), std::string::npos) << lines;
    EXPECT_NE(lines.find("kept in memory"), std::string::npos) << lines;
    fs::remove_all(folder);
}

} // namespace

#endif
