/*
 * Runs the built program as a separate process and judges it by its exit status, log, layout file
 * and screenshots. Each test works in a temporary folder that the fixture makes and removes: one
 * installs the build there and starts the result, the others start the program from the build
 * folder. Where buttons must be pressed, a first run writes the layout, and the button centres
 * taken from it go into a script for a later run. The code is compiled only when both the CMake
 * command and the build folder are defined.
 */
#include "support/EnvironmentScope.h"
#include "support/FileContents.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#if defined(ZIBBO_CMAKE_COMMAND) && defined(ZIBBO_BUILD_DIR)

namespace {

namespace fs = std::filesystem;

// Runs `command` in `folder`, its output into `output`; gives its exit status, or -1.
int run(const std::vector<std::string>& command, const fs::path& folder, const fs::path& output) {
    // The program is started directly, without a shell, so spaces in paths or arguments need no
    // quoting. Changing folder and redirecting output happen in the child and leave the test
    // process as it was.
    const pid_t child = fork();
    if (child == 0) {
        // The folder changes first, so a relative output path would be taken from the new folder.
        // The second open uses "a" because "w" would empty the file again.
        if (chdir(folder.c_str()) != 0 || !std::freopen(output.c_str(), "w", stdout) ||
            !std::freopen(output.c_str(), "a", stderr)) {
            // _exit skips the exit handlers and buffered output that the child copied from the
            // test process; plain exit would run them a second time.
            _exit(126);
        }
        std::vector<char*> arguments;
        for (const std::string& argument : command) {
            arguments.push_back(const_cast<char*>(argument.c_str()));
        }
        // execv finds the end of the list by this null pointer.
        arguments.push_back(nullptr);
        // execv does not search PATH, so the first element must be a path to the program. It
        // returns only on failure, and then 127 tells the parent that nothing was started.
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    int status = 0;
    // The tests run from left to right: after a failed fork there is no child to wait for. A
    // program ended by a signal has no exit status and also gives -1, which the callers'
    // comparison with 0 turns into a failure.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

class InstallTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart. Tests within one
        // process share the name, so the folder is cleared before each.
        root_ = fs::path(testing::TempDir()) / ("zibbo_install_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "elsewhere");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_F(InstallTest, TheInstalledProgramRunsFromAnotherFolderWithItsDataFound) {
    const fs::path prefix = root_ / "prefix";
    // Installing into a prefix under the temporary folder leaves the system's own folders alone.
    // The installer's output is kept and shown if the step fails.
    ASSERT_EQ(run({ZIBBO_CMAKE_COMMAND, "--install", ZIBBO_BUILD_DIR, "--prefix", prefix.string()},
                  root_, root_ / "install.txt"),
              0)
        << fileContents(root_ / "install.txt");
    for (const char* file :
         {"bin/zibbo", "share/zibbo/global/data/global.xml", "share/zibbo/ZZZ/data/global.xml",
          "share/zibbo/ZZZ/image/background.png", "share/applications/zibbo.desktop",
          "share/icons/hicolor/256x256/apps/zibbo.png"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    const std::string entry = fileContents(prefix / "share/applications/zibbo.desktop");
    for (const char* line : {"[Desktop Entry]", "\nType=Application\n", "\nName=Zibbo\n",
                             "\nExec=zibbo\n", "\nIcon=zibbo\n"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    }

    // An empty folder outside both the build and the prefix: data looked up relative to the
    // current folder would not be found here.
    const fs::path folder = root_ / "elsewhere";
    const fs::path log = folder / "debug.log";
    // Headless, the program fails when its load does not complete.
    EXPECT_EQ(
        run({(prefix / "bin/zibbo").string(), "--headless", "--frames", "200", "--trace", "--mute",
             "--offline", "--log", log.string(), "--storage", (folder / "storage.sqlite").string(),
             "--screenshot", (folder / "screen.png").string(), "--layout-json",
             (folder / "layout.json").string()},
            folder, folder / "output.txt"),
        0)
        << fileContents(folder / "output.txt") << fileContents(log);
    const std::string text = fileContents(log);
    const std::string marker = "zibbo: data root ";
    const std::size_t at = text.find(marker);
    ASSERT_NE(at, std::string::npos) << text;
    // Cuts out the rest of the line after the marker. With the 17-character marker at 100 and the
    // line's end at 150, the path starts at 117 and is 150 - 100 - 17 = 33 long.
    const std::string dataRoot =
        text.substr(at + marker.size(), text.find('\n', at) - at - marker.size());
    // Compares what the two paths lead to and not their spelling, so a symbolic link or a relative
    // step in either does not matter.
    EXPECT_TRUE(fs::equivalent(dataRoot, prefix / "share/zibbo")) << dataRoot;
    // These eight bytes are the signature that opens every PNG file.
    EXPECT_EQ(fileContents(folder / "screen.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The screen's elements in stage pixels: the title spans the top of the 1280-wide stage.
    const nlohmann::json layout = nlohmann::json::parse(fileContents(folder / "layout.json"));
    EXPECT_EQ(layout["stage"], nlohmann::json({{"width", 1280}, {"height", 800}}));
    std::set<std::string> names;
    for (const nlohmann::json& element : layout["elements"]) {
        names.insert(element["name"].get<std::string>());
        // This check runs only if the layout lists such an element; the list of names below makes
        // sure that it does.
        if (element["name"] == "logo") {
            EXPECT_EQ(element["x"], 0);
            EXPECT_EQ(element["y"], 0);
            EXPECT_EQ(element["width"], 1280);
            EXPECT_EQ(element["visible"], true);
        }
    }
    for (const char* name :
         {"logo", "wordPanel", "word1", "word2", "mediaPanel", "mediaTab", "shareFacebook",
          "shareTwitter", "shareBluesky", "shareMastodon", "rollButton", "credit", "card"}) {
        EXPECT_TRUE(names.count(name)) << name;
    }

    EXPECT_EQ(run({(prefix / "bin/zibbo").string(), "--version"}, folder, folder / "version.txt"),
              0);
    // Searching backwards from position 0 can match only at 0, so this asks whether the output
    // starts with the program's name.
    EXPECT_EQ(fileContents(folder / "version.txt").rfind("zibbo ", 0), 0u);
}

// Without a browser the program writes the shares it would open to its log: a tap on the
// Bluesky and the Mastodon buttons, once the network is up, gives their pages with the text.
// The built program, run as a user would from a folder of its own.
using ProgramRunTest = InstallTest;

TEST_F(ProgramRunTest, WithoutABrowserTheSharesOfTheNewNetworksAreLogged) {
    const fs::path folder = root_ / "elsewhere";
    // Points the configuration folder at the test's own, to keep the settings of the user running
    // the tests out of the run.
    const EnvironmentScope config("XDG_CONFIG_HOME", folder.c_str());
    const std::string program = fs::path(ZIBBO_BUILD_DIR) / "zibbo";
    const std::vector<std::string> options = {"--headless", "--mute", "--no-browser", "--storage",
                                              (folder / "storage.sqlite").string()};
    // Puts the program first, then the options both runs share, then those of one run. Both runs
    // write to the same output file, so it holds the text of the latest.
    auto runWith = [&](std::vector<std::string> more) {
        std::vector<std::string> command = {program};
        command.insert(command.end(), options.begin(), options.end());
        command.insert(command.end(), more.begin(), more.end());
        return run(command, folder, folder / "output.txt");
    };
    // This run serves only to learn where the buttons are.
    ASSERT_EQ(runWith({"--frames", "200", "--layout-json", (folder / "layout.json").string()}), 0)
        << fileContents(folder / "output.txt");
    // The network is brought up by the script before any tap, since the shares are expected only
    // once it is up.
    std::string script = "wait 150\nnetwork up\nwait 10\n";
    const nlohmann::json layout = nlohmann::json::parse(fileContents(folder / "layout.json"));
    for (const nlohmann::json& element : layout["elements"]) {
        if (element["name"] == "shareBluesky" || element["name"] == "shareMastodon") {
            // Taps the middle of the button: with x 100 and width 40 that is 100 + 40 / 2 = 120,
            // written as 120.000000.
            script +=
                "tap " +
                std::to_string(element["x"].get<double>() + element["width"].get<double>() / 2) +
                " " +
                std::to_string(element["y"].get<double>() + element["height"].get<double>() / 2) +
                "\nwait 5\n";
        }
    }
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program is started.
    std::ofstream(folder / "share.txt") << script << "quit\n";
    const fs::path log = folder / "debug.log";
    ASSERT_EQ(runWith({"--script", (folder / "share.txt").string(), "--log", log.string()}), 0)
        << fileContents(folder / "output.txt") << fileContents(log);
    const std::string text = fileContents(log);
    const std::string logged = "zibbo: address for the browser, not opened: ";
    // The line break at the end is part of the match: nothing may follow the text in the logged
    // address.
    const std::string tweet = "?text=%23myZibbo%20%22...%22%20and%20%22...%22%20in%20...%3A\n";
    EXPECT_NE(text.find(logged + "https://bsky.app/intent/compose" + tweet), std::string::npos)
        << script << text;
    EXPECT_NE(text.find(logged + "https://mastodon.social/share" + tweet), std::string::npos)
        << text;
    EXPECT_EQ(text.find("000000000"), std::string::npos) << text;
}

// Pictures the start leaves for their first use (lit and pressed looks, the panel, the dialogs)
// show as they would had the start decoded them: the same run, on a copy of the data whose
// image and font lists decode every picture at the start, writes the same screenshots, byte for
// byte, from the first frame of each hover, press, dialog and panel on.
TEST_F(ProgramRunTest, PicturesDecodedOnFirstUseShowFromTheirFirstFrame) {
    const fs::path folder = root_ / "elsewhere";
    // The edits below are made in this copy, so the original data stays as it is for the other
    // run.
    const fs::path eager = root_ / "eager";
    fs::copy(ZIBBO_ASSETS_DIR, eager, fs::copy_options::recursive);
    // The pictures, and the pages of the fonts only dialogs write with.
    for (const char* file : {"ZZZ/data/image.xml", "ZZZ/data/font.xml"}) {
        std::string list = fileContents(eager / file);
        const std::string mark = " onFirstUse=\"1\"";
        // Without a single mark the two sets of data would be the same, and comparing their
        // screenshots would prove nothing.
        ASSERT_NE(list.find(mark), std::string::npos)
            << file << ": nothing waits for its first use";
        // Each pass removes one mark and searches again from the start, until none is left.
        for (std::size_t at; (at = list.find(mark)) != std::string::npos;) {
            list.erase(at, mark.size());
        }
        std::ofstream(eager / file) << list;
    }

    const std::string program = fs::path(ZIBBO_BUILD_DIR) / "zibbo";
    // A fixed seed and language make two runs comparable, and a folder and storage for each name
    // keep what one run saves from reaching the next.
    auto runOn = [&](const fs::path& data, const std::string& name, const fs::path& script) {
        // The folder must exist before the start, because the child opens its output file in it
        // and opening a file creates no folders.
        fs::create_directories(folder / name);
        return run({program, "--headless", "--mute", "--offline", "--seed", "5", "--lang", "en",
                    "--data", data.string(), "--storage", (folder / name / "storage").string(),
                    "--cards", (folder / name).string(), "--script", script.string(),
                    "--layout-json", (folder / name / "layout.json").string()},
                   folder, folder / name / "output.txt");
    };
    const fs::path wait = folder / "wait.txt";
    std::ofstream(wait) << "wait 40\nquit\n";
    // Runs on the original data only to write the layout, from which the button positions below
    // are taken.
    ASSERT_EQ(runOn(ZIBBO_ASSETS_DIR, "layout", wait), 0)
        << fileContents(folder / "layout/output.txt");
    const nlohmann::json layout =
        nlohmann::json::parse(fileContents(folder / "layout/layout.json"));
    std::map<std::string, std::string> at;
    for (const nlohmann::json& element : layout["elements"]) {
        // Stores the element's centre as "x y", the form in which the script's commands take a
        // position.
        at[element["name"].get<std::string>()] =
            std::to_string(element["x"].get<double>() + element["width"].get<double>() / 2) + " " +
            std::to_string(element["y"].get<double>() + element["height"].get<double>() / 2);
    }
    // Each screenshot is taken the frame after what it shows was asked for.
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"arrived", ""},
        {"rollLit", "move " + at["rollButton"]},
        {"rollPressed", "press " + at["rollButton"]},
        {"rolled", "release " + at["rollButton"] + "\nwait 120"},
        {"facebookLit", "move " + at["shareFacebook"]},
        {"mastodonPressed", "move " + at["shareMastodon"] + "\npress " + at["shareMastodon"]},
        {"tabLit", "release " + at["shareMastodon"] + "\nmove " + at["mediaTab"]},
        {"favourite", "tap " + at["favourite"]},
        {"panel", "tap " + at["history"]},
        {"panelOpen", "wait 30"},
        {"dialog", "key h\nwait 30\ntap " + at["shareFacebook"]},
        {"dialogShown", "wait 20"},
    };
    std::string script = "wait 40\n";
    for (const auto& [name, commands] : steps) {
        // One step becomes its commands, a wait of one frame and a screenshot. The first step has
        // no commands, and leaving them out avoids an empty line in the script.
        script += (commands.empty() ? "" : commands + "\n") + "wait 1\nscreenshot SHOTS/" + name +
                  ".png\n";
    }
    for (const char* name : {"lazy", "eager"}) {
        std::string own = script;
        // Replaces the five letters of each placeholder with the run's own folder. That path must
        // not contain the word itself, or the search would never run out of matches.
        for (std::size_t found; (found = own.find("SHOTS")) != std::string::npos;) {
            own.replace(found, 5, (folder / name).string());
        }
        std::ofstream(folder / (std::string(name) + ".txt")) << own << "quit\n";
        // Making a string of one side compares the text; two plain character pointers would be
        // compared by address.
        ASSERT_EQ(runOn(name == std::string("lazy") ? fs::path(ZIBBO_ASSETS_DIR) : eager, name,
                        folder / (std::string(name) + ".txt")),
                  0)
            << fileContents(folder / name / "output.txt");
    }
    for (const auto& [name, commands] : steps) {
        const std::string shot = fileContents(folder / "lazy" / (name + ".png"));
        // Two empty contents would be equal, so a screenshot that was never written must fail here
        // before the comparison.
        ASSERT_FALSE(shot.empty()) << name;
        // Comparing inside EXPECT_TRUE keeps the binary contents of both pictures out of the
        // failure message.
        EXPECT_TRUE(shot == fileContents(folder / "eager" / (name + ".png"))) << name;
    }
    // The steps show what they ask for: a lit look, a pressed one, the panel, the dialog.
    for (const char* name : {"rollLit", "rollPressed", "facebookLit", "panelOpen", "dialogShown"}) {
        // If the script's commands had no effect, both runs would show the same unchanged screen
        // and agree. Differing from the first screenshot proves that these steps did change the
        // picture.
        EXPECT_FALSE(fileContents(folder / "lazy" / (std::string(name) + ".png")) ==
                     fileContents(folder / "lazy/arrived.png"))
            << name;
    }
}

} // namespace

#endif
