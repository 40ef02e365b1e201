/*
 * Follows script text from parsing to its effect on a target. Tables of accepted and refused texts
 * go through Script::parse, which returns an optional script and reports a refusal in an error
 * string, and Script::load is checked the same way with paths on disk. The playing tests hand a
 * parsed script to a ScriptPlayer, call beforeFrame once per frame and compare what a recording
 * target noted. Those notes carry the frame number, so they pin when a command runs as well as
 * which ones run and in what order.
 */
#include "platform/Script.h"

#include "platform/ScriptPlayer.h"
#include "platform/sdl/SdlKeyNames.h"
#include "support/FileContents.h"
#include "support/NonFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using platform::isKeyChordName;
using platform::Script;
using platform::ScriptCommand;
using Kind = ScriptCommand::Kind;

// A text that must parse, with the exact commands it must give, in order. An empty list means that
// the text is accepted and does nothing.
struct GoodScript {
    const char* text;
    std::vector<ScriptCommand> commands;
};

// GoogleTest prints a failing parameter through this operator. It has to stay in the namespace of
// GoodScript, where argument-dependent lookup finds it; otherwise the report shows the raw bytes
// of the struct.
std::ostream& operator<<(std::ostream& out, const GoodScript& script) {
    return out << script.text;
}

class GoodScriptTest : public testing::TestWithParam<GoodScript> {};

TEST_P(GoodScriptTest, GivesItsCommands) {
    std::string error;
    std::optional<Script> script = Script::parse(GetParam().text, "run.txt", isKeyChordName, error);
    // This has to be an ASSERT, because the next line dereferences the optional. The parser's
    // message is streamed so that a failure tells why the text was refused.
    ASSERT_TRUE(script.has_value()) << error;
    EXPECT_EQ(script->commands(), GetParam().commands);
}

// A tap has no command kind of its own here: "tap 10 20.5" gives a press, a wait of 1 frame and a
// release at the same point. Comments and blank lines give no commands, a '#' needs no space after
// it, and spaces, tabs and the '\r' of a Windows line ending are dropped around a command.
// Coordinates may be fractions or negative, as in "finger move 3 1.5 -2".
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodScriptTest,
    testing::Values(
        GoodScript{"", {}}, GoodScript{"# only a comment\n\n   \n", {}},
        GoodScript{"wait 12", {ScriptCommand::wait(12)}},
        GoodScript{"tap 10 20.5",
                   {ScriptCommand::at(Kind::Press, 10, 20.5), ScriptCommand::wait(1),
                    ScriptCommand::at(Kind::Release, 10, 20.5)}},
        GoodScript{"press 1 2\nmove 3 4\nrelease 5 6\n",
                   {ScriptCommand::at(Kind::Press, 1, 2), ScriptCommand::at(Kind::Move, 3, 4),
                    ScriptCommand::at(Kind::Release, 5, 6)}},
        GoodScript{"  deactivate  \r\n\tactivate\r\n",
                   {ScriptCommand::of(Kind::Deactivate), ScriptCommand::of(Kind::Activate)}},
        GoodScript{"screenshot shots/first.png\n# done\nquit",
                   {ScriptCommand::screenshot("shots/first.png"), ScriptCommand::of(Kind::Quit)}},
        GoodScript{"#wait 3\nwait 3", {ScriptCommand::wait(3)}},
        GoodScript{"answer 0\nanswer 2\nnetwork down\nnetwork up",
                   {ScriptCommand::answer(0), ScriptCommand::answer(2),
                    ScriptCommand::of(Kind::NetworkDown), ScriptCommand::of(Kind::NetworkUp)}},
        GoodScript{"finger down 0 10 20\nfinger move 3 1.5 -2\nfinger up 0 10 20",
                   {ScriptCommand::touch(platform::TouchPhase::Begin, 0, 10, 20),
                    ScriptCommand::touch(platform::TouchPhase::Move, 3, 1.5, -2),
                    ScriptCommand::touch(platform::TouchPhase::End, 0, 10, 20)}},
        GoodScript{"key space\nkey ctrl+c\nkey f11\nkey shift+1\nkey keypad-enter",
                   {ScriptCommand::pressKey("space"), ScriptCommand::pressKey("ctrl+c"),
                    ScriptCommand::pressKey("f11"), ScriptCommand::pressKey("shift+1"),
                    ScriptCommand::pressKey("keypad-enter")}},
        GoodScript{"wheel 1\nwheel -2.5", {ScriptCommand::wheel(1), ScriptCommand::wheel(-2.5)}}));

// A text that must be refused, with the whole message expected for it.
struct BadScript {
    const char* text;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const BadScript& script) {
    return out << script.text;
}

class BadScriptTest : public testing::TestWithParam<BadScript> {};

// The message is compared in full, so a change to its wording or to a command's usage text has to
// be made in the table below too.
TEST_P(BadScriptTest, IsRefusedNamingTheLine) {
    std::string error;
    EXPECT_FALSE(Script::parse(GetParam().text, "run.txt", isKeyChordName, error).has_value());
    EXPECT_EQ(error, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadScriptTest,
    testing::Values(
        BadScript{"jump 3", "zibbo: run.txt:1: unknown command 'jump'"},
        BadScript{"wait 2\n\nWAIT 2", "zibbo: run.txt:3: unknown command 'WAIT'"},
        BadScript{"wait", "zibbo: run.txt:1: malformed command 'wait', expected 'wait N (frames, "
                          "at least 1)'"},
        BadScript{"wait 0", "zibbo: run.txt:1: malformed command 'wait 0', expected 'wait N "
                            "(frames, at least 1)'"},
        BadScript{"wait 1.5", "zibbo: run.txt:1: malformed command 'wait 1.5', expected 'wait N "
                              "(frames, at least 1)'"},
        BadScript{"tap 3", "zibbo: run.txt:1: malformed command 'tap 3', expected 'tap X Y'"},
        BadScript{"tap 3 y", "zibbo: run.txt:1: malformed command 'tap 3 y', expected 'tap X Y'"},
        BadScript{"move 1 2 3",
                  "zibbo: run.txt:1: malformed command 'move 1 2 3', expected 'move X Y'"},
        BadScript{"press nan 2",
                  "zibbo: run.txt:1: malformed command 'press nan 2', expected 'press X Y'"},
        BadScript{"quit now", "zibbo: run.txt:1: malformed command 'quit now', expected 'quit'"},
        BadScript{"screenshot",
                  "zibbo: run.txt:1: malformed command 'screenshot', expected 'screenshot FILE'"},
        BadScript{"network on",
                  "zibbo: run.txt:1: malformed command 'network on', expected 'network up|down'"},
        BadScript{"answer -1", "zibbo: run.txt:1: malformed command 'answer -1', expected "
                               "'answer N (index of the button, from 0)'"},
        BadScript{"key Space", "zibbo: run.txt:1: malformed command 'key Space', expected 'key "
                               "NAME (a key name in lower case, ctrl+, alt+ or shift+ in front "
                               "for a chord)'"},
        BadScript{"wheel 0", "zibbo: run.txt:1: malformed command 'wheel 0', expected 'wheel N "
                             "(notches of the mouse wheel, away from you when positive)'"},
        BadScript{"key nonsense", "zibbo: run.txt:1: no key is named 'nonsense'"},
        BadScript{"key shift+ctrl+c", "zibbo: run.txt:1: no key is named 'shift+ctrl+c'"},
        BadScript{"key ctrl+", "zibbo: run.txt:1: malformed command 'key ctrl+', expected 'key "
                               "NAME (a key name in lower case, ctrl+, alt+ or shift+ in front "
                               "for a chord)'"},
        BadScript{"key", "zibbo: run.txt:1: malformed command 'key', expected 'key NAME (a key "
                         "name in lower case, ctrl+, alt+ or shift+ in front for a chord)'"},
        BadScript{"answer", "zibbo: run.txt:1: malformed command 'answer', expected "
                            "'answer N (index of the button, from 0)'"},
        BadScript{"finger press 0 1 2", "zibbo: run.txt:1: malformed command 'finger press 0 1 "
                                        "2', expected 'finger down|move|up N X Y (N the "
                                        "finger's number, from 0)'"},
        BadScript{"finger down -1 1 2", "zibbo: run.txt:1: malformed command 'finger down -1 1 "
                                        "2', expected 'finger down|move|up N X Y (N the "
                                        "finger's number, from 0)'"},
        BadScript{"finger up 0 1", "zibbo: run.txt:1: malformed command 'finger up 0 1', "
                                   "expected 'finger down|move|up N X Y (N the finger's "
                                   "number, from 0)'"}));

TEST(ScriptParseTest, ControlBytesOfTheScriptAreEscapedInItsReport) {
    // The explicit lengths count the bytes of the literal. "tap 1\0 2" has 8, and without the
    // length the string would end at its zero byte. Control bytes come out as \x and two hex
    // digits, while the UTF-8 bytes of 'é' are reported unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {std::string("\x1b[2Jfly", 7), "unknown command '\\x1b[2Jfly'"},
        {"wait\x7f", "unknown command 'wait\\x7f'"},
        {std::string("tap 1\0 2", 8), "malformed command 'tap 1\\x00 2', expected 'tap X Y'"},
        {"tap 1 \x07", "malformed command 'tap 1 \\x07', expected 'tap X Y'"},
        {"wait é", "malformed command 'wait é', expected 'wait N (frames, at least 1)'"}};
    for (const auto& [line, problem] : cases) {
        std::string error;
        // The file name holds an escape byte too, so the test also covers the part of the message
        // that does not come from the script.
        EXPECT_FALSE(Script::parse(line + "\n", "run\x1b.txt", isKeyChordName, error).has_value());
        EXPECT_EQ(error, "zibbo: run\\x1b.txt:1: " + problem);
    }
}

TEST(ScriptLoadTest, ReadsAFileAndNamesItInErrors) {
    const std::string path = temporaryFileOfThisProcess("zibbo_script_test.txt");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before load opens it.
    std::ofstream(path) << "wait 2\nfly\n";
    std::string error;
    EXPECT_FALSE(Script::load(path, isKeyChordName, error).has_value());
    EXPECT_EQ(error, "zibbo: " + path + ":2: unknown command 'fly'");

    // Opening an ofstream this way truncates the file, so the bad second line is gone and the same
    // path now loads.
    std::ofstream(path) << "wait 2\n";
    std::optional<Script> script = Script::load(path, isKeyChordName, error);
    ASSERT_TRUE(script.has_value());
    EXPECT_EQ(script->commands(), std::vector{ScriptCommand::wait(2)});
}

TEST(ScriptLoadTest, WhatIsNoFileIsAnErrorOfOneLineSayingWhatItIs) {
    const std::filesystem::path folder = temporaryFileOfThisProcess("zibbo_non_files");
    // Clears what an interrupted earlier run may have left, so that the entries are made in a
    // fresh folder. Removing a folder that does not exist is no error.
    std::filesystem::remove_all(folder);
    for (const NonFile& made : makeNonFiles(folder)) {
        const std::string path = (folder / made.name).string();
        std::string error;
        // The entry's name is streamed because the loop runs the same checks on each one, and a
        // failure would not tell otherwise which it was.
        EXPECT_FALSE(Script::load(path, isKeyChordName, error).has_value()) << made.name;
        EXPECT_EQ(error, "zibbo: cannot read the script '" + path + "': " + made.reason);
    }
    std::filesystem::remove_all(folder);
}

TEST(ScriptLoadTest, AMissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(
        Script::load(testing::TempDir() + "no/such/script.txt", isKeyChordName, error).has_value());
    // Only the fixed part of the message is checked, not the path or the reason that goes with it.
    EXPECT_NE(error.find("cannot read the script"), std::string::npos);
}

// Records what the player does, with the frame it happened before.
class RecordingTarget : public platform::ScriptTarget {
public:
    // Set by the caller before each beforeFrame call; the target does not count by itself. It
    // stays 0 in a test that never sets it.
    int frame = 0;
    // One entry for each call, in the order of the calls, such as "3: release 1 1".
    std::vector<std::string> actions;

    void press(double x, double y) override { note("press", x, y); }
    void release(double x, double y) override { note("release", x, y); }
    void move(double x, double y) override { note("move", x, y); }
    // The phase is noted by its event type, so finger 1 going down at 5, 6 in frame 1 reads "1:
    // touchBegin 1 5 6".
    void finger(platform::TouchPhase phase, int finger, double x, double y) override {
        note(std::string(platform::touchEventType(phase)) + " " + std::to_string(finger), x, y);
    }
    void setActive(bool active) override { note(active ? "activate" : "deactivate"); }
    void key(const std::string& name) override { note("key " + name); }
    // std::to_string writes a double with six decimals, so one notch is noted as "wheel 1.000000".
    void wheel(double notches) override { note("wheel " + std::to_string(notches)); }
    void answer(int index) override { note("answer " + std::to_string(index)); }
    void setNetworkAvailable(bool available) override {
        note(available ? "network up" : "network down");
    }
    void screenshot(const std::string& file) override { note("screenshot " + file); }
    void quit() override { note("quit"); }

private:
    // The casts cut off fractions to keep the expected texts short: 20.5 would be noted as 20. The
    // scripts played here use whole coordinates.
    void note(const std::string& action, double x, double y) {
        note(action + " " + std::to_string(static_cast<int>(x)) + " " +
             std::to_string(static_cast<int>(y)));
    }
    // Both overloads end here, so each entry gets its frame prefix in one place.
    void note(const std::string& action) {
        actions.push_back(std::to_string(frame) + ": " + action);
    }
};

// Plays `text` for the frames 1 to `frames` and returns the notes of the target. The text must
// parse: the check is an EXPECT, since GoogleTest's ASSERT macros cannot be used in a function
// that returns a value, and the script is dereferenced after it.
std::vector<std::string> play(const char* text, int frames) {
    std::string error;
    std::optional<Script> script = Script::parse(text, "run.txt", isKeyChordName, error);
    EXPECT_TRUE(script.has_value()) << error;
    platform::ScriptPlayer player(std::move(*script));
    RecordingTarget target;
    // The loop counts in the target's own field, so whatever beforeFrame triggers is noted with
    // the current frame.
    for (target.frame = 1; target.frame <= frames; ++target.frame) {
        player.beforeFrame(target);
    }
    return target.actions;
}

// "wait 2" read in frame 1 lets frames 1 and 2 run, so the release comes before frame 3. The move
// follows in that same frame, because only a wait ends a frame's commands here.
TEST(ScriptPlayerTest, AWaitLetsItsFramesRunBeforeTheNextCommand) {
    EXPECT_EQ(play("press 1 1\nwait 2\nrelease 1 1\nmove 2 2", 5),
              (std::vector<std::string>{"1: press 1 1", "3: release 1 1", "3: move 2 2"}));
}

// "wait 1" moves the press to frame 2, and the wait inside the tap moves the release to frame 3.
// The command after the tap shares the frame of the release.
TEST(ScriptPlayerTest, ATapReleasesAfterOneFrame) {
    EXPECT_EQ(play("wait 1\ntap 40 50\nactivate", 4),
              (std::vector<std::string>{"2: press 40 50", "3: release 40 50", "3: activate"}));
}

TEST(ScriptPlayerTest, AnswersAndNetworkChangesReachTheTargetInTheirFrame) {
    EXPECT_EQ(play("answer 1\nwait 1\nnetwork down\nwait 1\nnetwork up", 3),
              (std::vector<std::string>{"1: answer 1", "2: network down", "3: network up"}));
}

TEST(ScriptPlayerTest, KeysReachTheTargetInTheirFrame) {
    EXPECT_EQ(play("key space\nwait 1\nkey ctrl+c", 2),
              (std::vector<std::string>{"1: key space", "2: key ctrl+c"}));
}

TEST(ScriptPlayerTest, FingersReachTheTargetInTheirFrame) {
    EXPECT_EQ(play("finger down 1 5 6\nwait 1\nfinger move 1 7 8\nfinger up 1 7 8", 2),
              (std::vector<std::string>{"1: touchBegin 1 5 6", "2: touchMove 1 7 8",
                                        "2: touchEnd 1 7 8"}));
}

// The quit cuts off the commands that follow it in its own frame, and the two further frames show
// that they are not made up for later.
TEST(ScriptPlayerTest, NothingRunsAfterAQuit) {
    EXPECT_EQ(play("deactivate\nquit\nactivate\nscreenshot a.png", 3),
              (std::vector<std::string>{"1: deactivate", "1: quit"}));
}

// The first call takes the screenshot and begins the wait of 2, so the script is not finished
// although no command is left. The second call uses up the wait. The note reads frame 0 because
// nothing sets the target's frame here.
TEST(ScriptPlayerTest, IsFinishedOnceTheLastWaitHasRun) {
    std::string error;
    platform::ScriptPlayer player(
        *Script::parse("screenshot a.png\nwait 2", "run.txt", isKeyChordName, error));
    RecordingTarget target;
    EXPECT_FALSE(player.finished());
    player.beforeFrame(target);
    EXPECT_FALSE(player.finished());
    player.beforeFrame(target);
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(target.actions, std::vector<std::string>{"0: screenshot a.png"});
}

} // namespace
