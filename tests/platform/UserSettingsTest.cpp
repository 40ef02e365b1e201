/*
 * Checks what the settings reader makes of good, absent, damaged and unreadable files, and where
 * it looks for the file. The fixture gives a test a folder of its own; write() puts bytes at the
 * path, read() parses them and gathers the reader's reports in a list, and the assertions look at
 * both the value and that list. Reports pile up until a test clears them, so a count covers every
 * read since then. The path test needs no folder: it sets environment variables for a scope and
 * compares the path that results.
 */
#include "platform/UserSettings.h"

#include "support/EnvironmentScope.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::readUserSettings;
using platform::UserSettings;

class UserSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id keep tests that run at the same time in several
        // processes from removing each other's files.
        folder = std::filesystem::path(testing::TempDir()) /
                 ("zibbo_settings_" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                  std::to_string(getpid()));
        // Process ids come round again, so a folder left by an earlier run goes first; the
        // missing-file test relies on finding nothing here.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = (folder / "settings.json").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The temporary stream closes at the end of the statement, so a read() that follows sees the
    // whole contents. Opening it cuts an existing file to nothing first.
    void write(const std::string& contents) { std::ofstream(path, std::ios::binary) << contents; }
    UserSettings read() {
        return readUserSettings(path, [this](const std::string& line) { reports.push_back(line); });
    }

    std::filesystem::path folder;
    std::string path;
    std::vector<std::string> reports;
};

TEST_F(UserSettingsTest, AMissingFileGivesTheDefaultsWithoutAWord) {
    EXPECT_EQ(read().mastodonInstance, "");
    EXPECT_TRUE(reports.empty());
    // An empty path, as userSettingsPath() gives when it finds no folder, counts as a missing file
    // and not as a broken one.
    EXPECT_EQ(readUserSettings("", [this](const std::string& line) { reports.push_back(line); })
                  .mastodonInstance,
              "");
    EXPECT_TRUE(reports.empty());
}

TEST_F(UserSettingsTest, TheInstanceIsReadAndUnknownKeysAreLeftAlone) {
    write(R"({"theme": "dark", "mastodonInstance": "fosstodon.org"})");
    EXPECT_EQ(read().mastodonInstance, "fosstodon.org");
    EXPECT_TRUE(reports.empty());
}

// Each file that cannot be used gives the defaults and one report naming the file and why.
TEST_F(UserSettingsTest, ABrokenFileIsReportedAndTheDefaultsApply) {
    struct Case {
        std::string contents;
        std::string why;
    };
    // The last case is valid JSON, spaces and then {}, so only its size (71682 bytes against
    // 65536) can refuse it. The \xff\xfe case is well formed except for bytes that are no UTF-8.
    const Case CASES[] = {
        {"", "it is not valid JSON"},
        {R"({"mastodonInstance": "fosstodon.org")", "it is not valid JSON"},
        {"{\"mastodonInstance\": \"fosst\xff\xfe\"}", "it is not valid JSON"},
        {R"(["mastodonInstance", "fosstodon.org"])", "it holds no JSON object"},
        {R"("fosstodon.org")", "it holds no JSON object"},
        {R"({"mastodonInstance": 42})", "\"mastodonInstance\" is not a host name"},
        {R"({"mastodonInstance": ""})", "\"mastodonInstance\" is not a host name"},
        {R"({"mastodonInstance": "evil.test/share?text=x#"})",
         "\"mastodonInstance\" is not a host name"},
        {R"({"mastodonInstance": "user@evil.test"})", "\"mastodonInstance\" is not a host name"},
        {std::string(70 * 1024, ' ') + "{}", "it is larger than 64 KiB"},
    };
    for (const Case& entry : CASES) {
        reports.clear();
        write(entry.contents);
        EXPECT_EQ(read().mastodonInstance, "") << entry.contents.substr(0, 60);
        ASSERT_EQ(reports.size(), 1u) << entry.contents.substr(0, 60);
        // rfind() from position 0 can match only there, so a result of 0 means that the report
        // starts with this text.
        EXPECT_EQ(reports[0].rfind("zibbo: settings file " + path, 0), 0u) << reports[0];
        EXPECT_NE(reports[0].find(entry.why), std::string::npos) << reports[0];
    }
}

// A folder or a pipe in the file's place is reported without being opened: reading a pipe with
// no writer would wait for ever.
TEST_F(UserSettingsTest, WhatIsNoRegularFileIsReportedWithoutWaiting) {
    std::filesystem::create_directory(path);
    read();
    // The name must be free again, since mkfifo() fails on an existing one.
    std::filesystem::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    read();
    ASSERT_EQ(reports.size(), 2u);
    for (const std::string& report : reports) {
        EXPECT_NE(report.find("it is no regular file"), std::string::npos) << report;
    }
}

TEST_F(UserSettingsTest, AnUnreadableFileIsReported) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser reads any file";
    }
    write(R"({"mastodonInstance": "fosstodon.org"})");
    // TearDown can still remove the file: deleting needs write permission on the folder, not on
    // the file.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    EXPECT_EQ(read().mastodonInstance, "");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("it cannot be read"), std::string::npos) << reports[0];
}

TEST(UserSettingsPathTest, FollowsXdgConfigHomeElseTheHomeFolder) {
    {
        EnvironmentScope config("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(platform::userSettingsPath(), "/cfg/zibbo/settings.json");
    }
    EnvironmentScope home("HOME", "/home/ann");
    // An empty or relative value is passed over as if the variable were not set, and the path
    // falls back to .config under HOME.
    for (const char* ignored : {"", "relative/cfg"}) {
        EnvironmentScope config("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(platform::userSettingsPath(), "/home/ann/.config/zibbo/settings.json") << ignored;
    }
    EnvironmentScope noHome("HOME", "");
    EnvironmentScope config("XDG_CONFIG_HOME", "");
    EXPECT_EQ(platform::userSettingsPath(), "");
}

} // namespace
