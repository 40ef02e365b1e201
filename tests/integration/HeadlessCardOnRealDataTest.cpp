/*
 * Runs the program headless on the real data, driven by a short key script, and checks what saving
 * a card leaves behind. The fixture gives each test a folder of its own for storage, log and
 * cards. A test sets the cards folder before calling run, since the options are read there, then
 * looks at the files and the log. One test has a folder still to be made, the other a path already
 * taken by a file.
 */
#include "platform/sdl/SdlTextureDecoder.h"
#include "support/FileContents.h"
#include "support/RealRuntimeRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A roll, then Ctrl+S.
constexpr std::string_view ROLL_THEN_CARD = "wait 60\nkey space\nwait 150\nkey ctrl+s\nwait 2\n";

// The program as a headless run starts it, on the real data, with a run script.
class HeadlessCardTest : public testing::Test {
protected:
    HeadlessCardTest()
        : root_(fs::path(testing::TempDir()) /
                ("zibbo_card_run_" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                 std::to_string(getpid()))) {
        // Process ids come round again, so what an earlier run left under the same name is cleared
        // first.
        fs::remove_all(root_);
        fs::create_directories(root_);
        options_.headless = true;
        options_.dataRoot = ZIBBO_ASSETS_DIR;
        options_.storageFile = (root_ / "storage.sqlite").string();
        options_.logFile = (root_ / "run.log").string();
        options_.seed = 7;
        options_.frames = 300;
    }
    ~HeadlessCardTest() override { fs::remove_all(root_); }

    // The run has to end with 0 even when the card cannot be saved; that failure is looked for in
    // the log.
    void run(std::string_view script) { EXPECT_EQ(runOnRealRuntime(options_, script), 0); }

    std::string log() const { return fileContents(root_ / "run.log"); }

    fs::path root_;
    platform::ProgramOptions options_;
};

TEST_F(HeadlessCardTest, CtrlSWritesTheCardIntoTheCardsFolderAndItsPathToTheLog) {
    // Only root_ exists so far, so the run has to make both levels; iterating over a missing
    // folder would throw.
    const fs::path folder = root_ / "made" / "cards";
    options_.cardsFolder = folder.string();
    run(ROLL_THEN_CARD);
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    ASSERT_EQ(files.size(), 1u) << "the card alone, no temporary file";
    const std::string name = files[0].filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(zibbo-\d{8}-\d{6}\.png)"))) << name;
    EXPECT_NE(log().find("zibbo: card written to " + files[0].string() + "\n"), std::string::npos)
        << log();

    std::string error;
    const auto pixels = platform::SdlTextureDecoder::decodeNow(fileContents(files[0]), error);
    ASSERT_NE(pixels, nullptr) << error;
    EXPECT_EQ(pixels->width, 1200);
    EXPECT_EQ(pixels->height, 630);
    // White letters in the middle of the word panel, on its violet.
    int white = 0;
    for (int y = 150; y < 450; ++y) {
        for (int x = 300; x < 900; ++x) {
            // The shift drops the lowest byte: 0xFFFFFFFF becomes 0xFFFFFF and counts. The area
            // holds 600 x 300 = 180000 pixels.
            white += (pixels->pixel(x, y) >> 8) == 0xFFFFFF ? 1 : 0;
        }
    }
    EXPECT_GT(white, 10000);
}

TEST_F(HeadlessCardTest, AFolderThatIsAFileGetsAnAlertAndKeepsNoCard) {
    const fs::path file = root_ / "Zibbo";
    // The stream is a temporary, closed as this statement ends, so the text is written before the
    // run starts.
    std::ofstream(file) << "not a folder";
    options_.cardsFolder = file.string();
    run(ROLL_THEN_CARD);
    EXPECT_EQ(fileContents(file), "not a folder");
    EXPECT_NE(log().find("zibbo: cannot write a card in the folder '" + file.string() + "'"),
              std::string::npos)
        << log();
    EXPECT_NE(log().find("zibbo: dialog \"Card not saved \" \" The folder " + file.string() +
                         " cannot be written\""),
              std::string::npos)
        << log();
    // The walk covers all of root_, so a temporary file left beside the blocking file is found
    // too.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root_)) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.starts_with("zibbo-") || name.starts_with(".zibbo-card")) << name;
    }
}

} // namespace
