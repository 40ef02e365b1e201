/*
 * Runs a real SdlRuntime inside a temporary folder and checks what comes out of it: frames,
 * events, files, log lines, pixels and exit codes. A test first changes the fixture's options,
 * then starts the runtime, headless or with a window on the dummy driver, registers its listeners
 * and calls run(), which drives the loop to its end on the test's own thread. Headless runs use a
 * virtual clock, so their times are compared exactly, while windowed runs use real time and are
 * checked with bounds. Input comes from SDL's event queue, from a parsed script or straight
 * through the script target, and what the stage hears of it is gathered as text lines. Two derived
 * fixtures add a slow window, for what happens between frames, and a resized one, whose screenshot
 * is read back pixel by pixel.
 */
#include "platform/sdl/SdlRuntime.h"

#include "display/Image.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "platform/sdl/SdlKeyNames.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sqlite/SqliteStorage.h"
#include "platform/sqlite/StorageFolder.h"
#include "support/BackendHarness.h"
#include "support/EnvironmentScope.h"
#include "support/FileContents.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace {

using platform::ProgramOptions;
using platform::SdlRuntime;

// Holds the options, the folder and the runtime of one test. The options are handed over when the
// runtime is created, so a test sets them before start() or startWindow(); a later change counts
// only for the next start.
class SdlRuntimeTest : public testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id make the folder's name, so that tests running at the
        // same time in several processes do not write into each other's files.
        root_ = std::filesystem::path(testing::TempDir()) /
                ("zibbo_sdl_" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                 std::to_string(getpid()));
        // An earlier process with the same id may have left a folder of this name; its log or
        // storage would otherwise be taken for this run's.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "data");
        // The defaults suit most tests: no window, three frames and a fixed seed, so that a run
        // ends by itself and goes the same way each time.
        options_.headless = true;
        options_.frames = 3;
        options_.dataRoot = (root_ / "data").string();
        options_.logFile = (root_ / "debug.log").string();
        options_.storageFile = (root_ / "storage.sqlite").string();
        options_.seed = 7;
    }
    void TearDown() override {
        // The runtime goes first, while the folder with its log and storage still exists, and
        // while the members of derived fixtures that its listeners and draw call refer to are
        // still alive.
        runtime_.reset();
        std::filesystem::remove_all(root_);
    }

    // Creates the runtime from the options as they are now and keeps it in the fixture. A second
    // call makes the new runtime before the old one is destroyed, and references to the old one
    // end there.
    SdlRuntime& start() {
        std::string error;
        runtime_ = SdlRuntime::create(options_, error);
        EXPECT_NE(runtime_, nullptr) << error;
        return *runtime_;
    }

    // A window, on SDL's dummy video driver, which every machine has.
    SdlRuntime& startWindow() {
        // The variable must be set before the runtime is created, since SDL picks its video driver
        // when its video part starts.
        dummyDriver_.emplace("SDL_VIDEODRIVER", "dummy");
        options_.headless = false;
        return start();
    }

    // Reads the file anew at each call, while the runtime is still alive, so a message has to be
    // in the file by the time the test asks.
    std::string logText() const { return fileContents(root_ / "debug.log"); }

    // Records each event the stage's listeners hear, with its coordinates if it has any.
    void recordStage(const std::vector<std::string>& types) {
        for (const std::string& type : types) {
            // The type is captured by value: the list is usually a temporary of the caller's and
            // is gone when the listener is called.
            runtime_->stage()->addListener(type, [this, type](const DynValue& event) {
                std::string line = type;
                // The parts are added in a fixed order, position, touch number, key, each only if
                // the event has it. A touch gives "touchBegin 100,100 #1", a key "keyDown space",
                // a frame just "enterFrame".
                if (event.objectRef()->hasProperty("stageX")) {
                    line += " " + event.get("stageX").text() + "," + event.get("stageY").text();
                }
                if (event.objectRef()->hasProperty("touchPointID")) {
                    line += " #" + event.get("touchPointID").text();
                }
                if (event.objectRef()->hasProperty("key")) {
                    line += " " + event.get("key").text();
                }
                heard_.push_back(line);
            });
        }
    }

    std::filesystem::path root_;
    ProgramOptions options_;
    // Set for a window; kept past the runtime, which is made under it.
    std::optional<EnvironmentScope> dummyDriver_;
    std::unique_ptr<SdlRuntime> runtime_;
    // The lines of recordStage() in the order they were heard, over all the types, so that one
    // comparison checks both content and order.
    std::vector<std::string> heard_;
};

TEST_F(SdlRuntimeTest, HeadlessStageHasTheAskedSizeAndNoWindow) {
    options_.width = 640;
    options_.height = 480;
    SdlRuntime& runtime = start();
    EXPECT_TRUE(runtime.headless());
    EXPECT_EQ(runtime.window(), nullptr);
    EXPECT_NE(runtime.renderer(), nullptr);
    EXPECT_EQ(runtime.stage()->stageWidth(), 640);
    EXPECT_EQ(runtime.stage()->stageHeight(), 480);
    EXPECT_EQ(runtime.device().screenWidth, 640);
    EXPECT_EQ(runtime.device().screenHeight, 480);
    EXPECT_FALSE(runtime.device().manufacturer.empty());
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // prefix, and the rest of the version stays open.
    EXPECT_EQ(runtime.device().runtimeVersion.rfind("SDL 2.", 0), 0u);
}

TEST_F(SdlRuntimeTest, AWindowedStartWithoutADisplayRunsHeadlessForTheDefaultFrames) {
    // SDL knows no driver of this name, so its video part cannot start, even on a machine with a
    // display. The scope has to last until start() has returned.
    const EnvironmentScope noDriver("SDL_VIDEODRIVER", "no-such-video-driver");
    options_.headless = false;
    // With no count given, the run would have no end of its own without a window to close; the
    // runtime has to put in its default, which options() then shows.
    options_.frames.reset();
    SdlRuntime& runtime = start();
    EXPECT_TRUE(runtime.withoutDisplay());
    EXPECT_TRUE(runtime.headless());
    EXPECT_TRUE(runtime.options().headless);
    EXPECT_EQ(runtime.options().frames, SdlRuntime::FRAMES_WITHOUT_DISPLAY);
    EXPECT_EQ(runtime.run(), 0);
    EXPECT_EQ(runtime.framesRun(), SdlRuntime::FRAMES_WITHOUT_DISPLAY);
}

TEST_F(SdlRuntimeTest, AWindowedStartWithoutADisplayKeepsTheGivenFrameCount) {
    const EnvironmentScope noDriver("SDL_VIDEODRIVER", "no-such-video-driver");
    options_.headless = false;
    // A count different from the fixture's three shows that the given number is used and that the
    // default for a missing display does not replace it.
    options_.frames = 4;
    SdlRuntime& runtime = start();
    EXPECT_TRUE(runtime.withoutDisplay());
    EXPECT_EQ(runtime.run(), 0);
    EXPECT_EQ(runtime.framesRun(), 4);
}

TEST_F(SdlRuntimeTest, AWindowedStartWithADisplayOpensTheWindowAndPacesItsFrames) {
    options_.frames = 6;
    // A hundred frames a second make a period of 10 ms, long enough to measure and short enough
    // for the whole run to last about 60 ms.
    options_.frameRate = 100;
    SdlRuntime& runtime = startWindow();
    EXPECT_FALSE(runtime.withoutDisplay());
    ASSERT_NE(runtime.window(), nullptr);
    std::vector<double> frameTimes;
    runtime.stage()->addListener(
        "enterFrame", [&](const DynValue&) { frameTimes.push_back(runtime.clock().now()); });
    EXPECT_EQ(runtime.run(), 0);
    // This stops the test if a frame is missing, before back() is called on a list that might be
    // empty.
    ASSERT_EQ(frameTimes.size(), 6u);
    // Real time: the sixth frame is due six periods of 10 ms after the loop started, which
    // was after the runtime's clock began, and the frames came in order.
    EXPECT_GE(frameTimes.back(), 6 * 10 - 0.1);
    EXPECT_TRUE(std::is_sorted(frameTimes.begin(), frameTimes.end()));
}

// A window at two frames a second, for what its loop does between two frames.
class SdlSlowWindowTest : public SdlRuntimeTest {
protected:
    // Two frames a second leave 500 ms between the frames, so a delivery that waits for the next
    // frame is clearly told from one that does not. This listener is registered before those of
    // the tests, which rely on the frame's time being noted already when they are called.
    SdlRuntime& open() {
        options_.frames = 2;
        options_.frameRate = 2;
        SdlRuntime& runtime = startWindow();
        runtime.stage()->addListener(
            "enterFrame", [&](const DynValue&) { frameTimes_.push_back(runtime.clock().now()); });
        return runtime;
    }

    std::vector<double> frameTimes_;
};

TEST_F(SdlSlowWindowTest, ATaskFromAnotherThreadRunsAsItComesNotAtTheNextFrame) {
    SdlRuntime& runtime = open();
    std::thread poster;
    std::optional<double> ranAt;
    runtime.stage()->addListener("enterFrame", [&](const DynValue&) {
        // The thread stays joinable until the join after the run, so it is started in the first
        // frame only. Assigning a new thread over a joinable one would end the program.
        if (!poster.joinable()) {
            poster = std::thread(
                [&] { runtime.mainThread().post([&] { ranAt = runtime.clock().now(); }); });
        }
    });
    EXPECT_EQ(runtime.run(), 0);
    // A thread object destroyed while still joinable ends the program, so the join stands before
    // the assertions that can leave the test early.
    poster.join();
    ASSERT_EQ(frameTimes_.size(), 2u);
    ASSERT_TRUE(ranAt);
    // Half of the time between the frames is room enough for a loaded machine.
    EXPECT_LT(*ranAt, frameTimes_[0] + 250);
}

TEST_F(SdlSlowWindowTest, WindowEventsAreReadBetweenFramesAtALowRate) {
    SdlRuntime& runtime = open();
    recordStage({"keyDown"});
    std::optional<double> heardAt;
    runtime.stage()->addListener("keyDown",
                                 [&](const DynValue&) { heardAt = runtime.clock().now(); });
    runtime.stage()->addListener("enterFrame", [&](const DynValue&) {
        // The listener of open() has already noted this frame, so a size of 1 means the first
        // frame. The key is queued there, and the loop has to find it during the pause of 500 ms
        // that follows.
        if (frameTimes_.size() == 1) {
            SDL_Event event{};
            event.type = SDL_KEYDOWN;
            event.key.keysym.sym = SDLK_SPACE;
            SDL_PushEvent(&event);
        }
    });
    EXPECT_EQ(runtime.run(), 0);
    ASSERT_EQ(frameTimes_.size(), 2u);
    EXPECT_EQ(heard_, std::vector<std::string>{"keyDown space"});
    ASSERT_TRUE(heardAt);
    // A loop that read its events only once a frame would deliver the key about 500 ms after the
    // first frame, twice this limit.
    EXPECT_LT(*heardAt, frameTimes_[0] + 250);
}

TEST_F(SdlRuntimeTest, DestroyingTheInstalledRuntimeUninstallsIt) {
    SdlRuntime& runtime = start();
    // Only the address is installed; the fixture still owns the runtime. The global must therefore
    // be cleared when the runtime is destroyed, or it would point to a dead object.
    platform::setRuntime(&runtime);
    EXPECT_TRUE(platform::hasRuntime());
    runtime_.reset();
    EXPECT_FALSE(platform::hasRuntime());
}

// A program at its end closes the backends and leaves the rest to go with its process: the
// values the storage still holds are in the file once they are closed.
TEST_F(SdlRuntimeTest, ClosingTheBackendsWritesWhatTheStorageStillHolds) {
    SdlRuntime& runtime = start();
    // This first value is in the file before the lock is taken, so the final read tells the two
    // apart: "before" would mean that the held value was lost.
    ASSERT_TRUE(runtime.storage().write("word1", "word1", "before"));
    ASSERT_TRUE(runtime.storage().flush("word1"));
    ASSERT_TRUE(runtime.storage().waitUntilWritten(std::chrono::minutes(1)));
    {
        // Another program's lock: the next value waits in memory for the storage's next try.
        OtherConnection other(options_.storageFile);
        // SQLite lets no other connection write while an exclusive transaction is open, so the
        // storage's next write cannot reach the file as long as this block lasts.
        ASSERT_EQ(other.run("BEGIN EXCLUSIVE"), "");
        ASSERT_TRUE(runtime.storage().write("word1", "word1", "held"));
        ASSERT_TRUE(runtime.storage().flush("word1"));
        // The wait has to run out: this proves that the value is still only in memory, without
        // which the check at the end would show nothing about closing.
        EXPECT_FALSE(runtime.storage().waitUntilWritten(std::chrono::milliseconds(100)));
    }
    // Closed well before the next try, which comes a quarter of a second after the last.
    runtime.closeBackends();
    BackendHarness harness;
    // A second storage on the same file, opened only after the runtime's own is closed, sees what
    // was really written and not what the first one remembered.
    platform::SqliteStorage reader(harness.context(), options_.storageFile);
    EXPECT_EQ(reader.read("word1", "word1").text(), "held");
}

TEST_F(SdlRuntimeTest, WhatTheDisplayCannotMakeIsWrittenToTheRuntimesLog) {
    SdlRuntime& runtime = start(); // not installed: the display is told where its log is
    // A width of 0 is a size that no renderer can make a texture of, so the failure comes on every
    // machine. It is reported by a null result and a line in the log, not by an exception.
    EXPECT_EQ(runtime.gpuDisplay().createRenderTarget(0, 4), nullptr);
    EXPECT_NE(logText().find("display: cannot make a render texture of 0 x 4: "), std::string::npos)
        << logText();
}

TEST_F(SdlRuntimeTest, OptionsOverrideTheDeviceLanguageAndDensity) {
    options_.language = "fr";
    options_.dpi = 264;
    SdlRuntime& runtime = start();
    EXPECT_EQ(runtime.device().language, "fr");
    EXPECT_EQ(runtime.device().dpi, 264);
}

TEST_F(SdlRuntimeTest, DeviceLanguageIsTwoLowerCaseLetters) {
    const std::string language = start().device().language;
    ASSERT_EQ(language.size(), 2u);
    // The character functions of C take the value of an unsigned char; a negative char passed as
    // it is would be undefined behaviour.
    EXPECT_TRUE(std::islower(static_cast<unsigned char>(language[0])) &&
                std::islower(static_cast<unsigned char>(language[1])));
}

TEST_F(SdlRuntimeTest, VirtualTimeAdvancesByOneFramePeriodPerFrame) {
    options_.frameRate = 50;
    options_.frames = 5;
    SdlRuntime& runtime = start();
    std::vector<double> times;
    runtime.stage()->addListener("enterFrame", [&](const DynValue&) {
        times.push_back(runtime.clock().now());
        // The pause rate from the third frame on.
        if (times.size() == 2) {
            // Set inside the second frame's event, the new rate already counts for the wait that
            // follows it: 1000 / 4 = 250 ms instead of 1000 / 50 = 20 ms.
            runtime.stage()->setFrameRate(4);
        }
    });
    EXPECT_EQ(runtime.clock().now(), 0);
    EXPECT_EQ(runtime.run(), 0);
    // Two periods of 20 give 20 and 40, then three of 250 give 290, 540 and 790. The clock is
    // virtual, so the values are exact, and the first frame comes one period after 0.
    EXPECT_EQ(times, (std::vector<double>{20, 40, 290, 540, 790}));
    EXPECT_EQ(runtime.framesRun(), 5);
}

TEST_F(SdlRuntimeTest, TheDrawCallFollowsEachFrameEvent) {
    SdlRuntime& runtime = start();
    std::vector<std::string> order;
    runtime.stage()->addListener("enterFrame", [&](const DynValue&) { order.push_back("frame"); });
    runtime.screen().setDrawCall([&](bool) {
        order.push_back("draw");
        return true;
    });
    runtime.run();
    // Each frame's event comes before its own drawing, so what a listener changes is seen in the
    // same frame. The order holds for a headless run too.
    EXPECT_EQ(order, (std::vector<std::string>{"frame", "draw", "frame", "draw", "frame", "draw"}));
}

TEST_F(SdlRuntimeTest, FileReadsAreDeliveredOnTheMainThreadAfterTheCall) {
    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before the runtime can read it.
    std::ofstream(root_ / "data/first.xml") << "<first/>";
    std::ofstream(root_ / "data/second.xml") << "<second/>";
    SdlRuntime& runtime = start();
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    // Makes the three callbacks of one read: progress, contents and error. The name is copied into
    // each, since they are called long after this function has returned, while the two lists are
    // shared by reference.
    auto calls = [&](const std::string& name) {
        return platform::FileReadCalls{[&, name](std::size_t loaded, std::size_t total) {
                                           events.push_back(name + " " + std::to_string(loaded) +
                                                            "/" + std::to_string(total));
                                           threads.push_back(std::this_thread::get_id());
                                       },
                                       [&, name](std::string contents) {
                                           events.push_back(name + " " + contents);
                                           threads.push_back(std::this_thread::get_id());
                                       },
                                       [&, name](std::string message) {
                                           events.push_back(name + " error: " + message);
                                           threads.push_back(std::this_thread::get_id());
                                       }};
    };
    runtime.stage()->addListener("enterFrame", [&](const DynValue&) { events.push_back("frame"); });
    runtime.files().readText("first.xml", calls("first"));
    runtime.files().readText("../outside.xml", calls("outside"));
    runtime.files().readText("missing.xml", calls("missing"));
    runtime.files().readText("second.xml", calls("second"));
    // Nothing may be delivered inside readText() itself, not even the refusal, which needs no
    // reading: a caller can finish its own work before an answer arrives.
    EXPECT_TRUE(events.empty());
    runtime.run();
    // The refusal is queued by the call itself, the reads by the worker: only each one's own
    // order is fixed, and everything comes before the first frame.
    const std::string refusal =
        "outside error: refused to read '../outside.xml': the path leads out of the data root";
    // The refusal may stand anywhere among the answers of the reads, so it is looked up, checked
    // to come before the first frame, and taken out. What remains has one fixed order.
    auto refused = std::find(events.begin(), events.end(), refusal);
    ASSERT_NE(refused, events.end());
    EXPECT_LT(refused, std::find(events.begin(), events.end(), "frame"));
    events.erase(refused);
    // The reads are answered in the order they were asked, each with its progress before its
    // contents. "<first/>" has 8 bytes and "<second/>" 9; the missing file gives an error and no
    // progress.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "first 8/8", "first <first/>",
                          "missing error: cannot read 'missing.xml': No such file or directory",
                          "second 9/9", "second <second/>", "frame", "frame", "frame"}));
    // The test's thread is the one that called run(), so it is the main thread here; a callback
    // called straight from the worker would show another id.
    for (std::thread::id thread : threads) {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
}

TEST_F(SdlRuntimeTest, AReadAskedDuringAFrameIsAnsweredBeforeTheNext) {
    std::ofstream(root_ / "data/late.txt") << "late";
    SdlRuntime& runtime = start();
    std::vector<std::string> events;
    runtime.stage()->addListener("enterFrame", [&](const DynValue&) {
        events.push_back("frame");
        if (events.size() == 1) {
            // The callbacks for progress and error are left empty, so the reader must not call
            // them unasked. The size check limits the request to the first frame.
            runtime.files().readText(
                "late.txt",
                {nullptr, [&](std::string contents) { events.push_back(contents); }, nullptr});
        }
    });
    runtime.run();
    // Headless frames do not wait for real time, so "late" can stand before the second frame only
    // if the loop waits for the pending read.
    EXPECT_EQ(events, (std::vector<std::string>{"frame", "late", "frame", "frame"}));
}

TEST_F(SdlRuntimeTest, APictureAskedDuringAFrameIsDecodedBeforeTheNext) {
    options_.width = options_.height = 1024;
    SdlRuntime& runtime = start();
    // A large and noisy picture, so that its decoding outlasts a frame of nothing.
    display::PixelBuffer noise(options_.width, options_.height);
    std::uint32_t state = 1;
    for (std::uint8_t& byte : noise.bytes) {
        // A linear congruential generator whose unsigned arithmetic wraps at 32 bits. Its fixed
        // start makes the same picture in each run, and the top byte is taken because the low bits
        // of such a generator repeat after short periods.
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    display::Image image(display::Texture::fromSource(runtime.gpuDisplay().createTexture(noise)));
    // Drawing the noise and taking a screenshot is how the test gets its PNG: the file is encoded
    // by the runtime itself and must be complete when screenshot() returns, as it is read next.
    runtime.gpuDisplay().drawTree(image);
    const std::filesystem::path file = root_ / "noise.png";
    runtime.scriptTarget().screenshot(file.string());
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as the
    // declaration of a function.
    const std::string picture((std::istreambuf_iterator<char>(in)), {});
    // Noise hardly compresses, so a small file would mean that the picture was not drawn. A blank
    // one would be decoded too quickly to show whether the loop waits.
    ASSERT_GT(picture.size(), noise.bytes.size() / 2);

    std::vector<std::string> events;
    runtime.stage()->addListener("enterFrame", [&](const DynValue&) {
        events.push_back("frame");
        if (events.size() == 1) {
            runtime.gpuDisplay().decodePicture(
                picture, [&](std::shared_ptr<display::PixelBuffer> pixels, std::string) {
                    events.push_back(pixels ? "decoded" : "failed");
                });
        }
    });
    runtime.run();
    EXPECT_EQ(events, (std::vector<std::string>{"frame", "decoded", "frame", "frame"}));
}

TEST_F(SdlRuntimeTest, APostedTaskRunsBeforeTheNextFrameNotInsideThePost) {
    SdlRuntime& runtime = start();
    std::vector<std::string> events;
    runtime.stage()->addListener("enterFrame", [&](const DynValue&) {
        events.push_back("frame");
        if (events.size() == 1) {
            runtime.mainThread().post([&] { events.push_back("posted"); });
            events.push_back("after post");
        }
    });
    runtime.run();
    // The post only queues the task, even when called on the main thread: "after post" comes
    // first, and the task runs once the frame's event is over, before the second frame.
    EXPECT_EQ(events,
              (std::vector<std::string>{"frame", "after post", "posted", "frame", "frame"}));
}

TEST_F(SdlRuntimeTest, AFailureInADeliveryIsLoggedAndTheLoopGoesOn) {
    SdlRuntime& runtime = start();
    int frames = 0;
    runtime.stage()->addListener("enterFrame", [&](const DynValue&) {
        if (++frames == 1) {
            throw Failure("the first frame fails");
        }
    });
    // This task is posted before the loop starts, so its failure comes from the queue and the
    // other from a listener. Both are caught and logged, and the run still gives 0 after all three
    // frames.
    runtime.mainThread().post([] { throw Failure("the posted task fails"); });
    EXPECT_EQ(runtime.run(), 0);
    EXPECT_EQ(frames, 3);
    const std::string log = logText();
    EXPECT_NE(log.find("the first frame fails"), std::string::npos) << log;
    EXPECT_NE(log.find("the posted task fails"), std::string::npos) << log;
}

TEST_F(SdlRuntimeTest, TheScriptDrivesPointerAndActivationEvents) {
    options_.frames = 10;
    SdlRuntime& runtime = start();
    std::string error;
    runtime.setScript(*platform::Script::parse(
        "wait 1\ntap 100 200\nmove 5.5 6\ndeactivate\ndeactivate\nactivate\nquit\n", "run.txt",
        platform::isKeyChordName, error));
    // The script does nothing until run(), so listeners registered after setScript() still hear
    // its first command.
    recordStage({"mouseDown", "mouseUp", "mouseMove", "activate", "deactivate", "enterFrame"});
    EXPECT_EQ(runtime.run(), 0);
    // A second deactivate in a row changes nothing, so it is not delivered.
    EXPECT_EQ(heard_, (std::vector<std::string>{"enterFrame", "mouseDown 100,200", "enterFrame",
                                                "mouseUp 100,200", "mouseMove 5.5,6", "deactivate",
                                                "activate"}));
    // The tap spans a frame, its press before the second and its release after it; the rest
    // follows at once, and "quit" ends the run there, well before the ten frames allowed.
    EXPECT_EQ(runtime.framesRun(), 2);
}

TEST_F(SdlRuntimeTest, TheScriptAnswersTheDialogsAndSetsTheNetworkOfAHeadlessRun) {
    options_.frames = 10;
    SdlRuntime& runtime = start();
    std::vector<std::string> heard;
    runtime.dialogs().shown({"Title", "Message", {"Yes", "No"}}, [&](int index) {
        heard.push_back("answer " + std::to_string(index));
        // The dialog is reported closed from inside its own answer, so the runtime must allow this
        // call while it is delivering the answer.
        runtime.dialogs().closed();
        return true;
    });
    // The monitor is held here until the test ends, so that it can report all the changes the
    // script makes.
    const std::shared_ptr<platform::NetworkMonitor> monitor =
        runtime.network().createMonitor(runtime.network().probeAddress(), [&](bool available) {
            heard.push_back(available ? "online" : "offline");
        });
    monitor->start();
    std::string error;
    runtime.setScript(
        *platform::Script::parse("answer 1\nnetwork down\nwait 1\nnetwork up\nwait 1\nquit\n",
                                 "run.txt", platform::isKeyChordName, error));
    // The script waits a frame after each change of the network, so that "offline" and then
    // "online" are both reported.
    EXPECT_EQ(runtime.run(), 0);
    // A headless network starts up.
    EXPECT_EQ(heard, (std::vector<std::string>{"online", "answer 1", "offline", "online"}));
}

TEST_F(SdlRuntimeTest, KeyPressesReachTheStageByNameWithoutTheRepeatsOfAHeldKey) {
    options_.frames = 1;
    SdlRuntime& runtime = start();
    recordStage({"keyDown"});
    // The lambda returns nothing, as the assertion in it needs; a failed assertion leaves the
    // lambda only, not the test. SDL gives 1 for an event that was queued, 0 for one that was
    // filtered out and a negative number for an error.
    const auto push = [](SDL_Keycode key, Uint16 modifiers, Uint8 repeat, Uint32 type) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        event.key.repeat = repeat;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    };
    // Of the first three events only the first is heard: the second is marked as a repeat and the
    // third is a release.
    push(SDLK_SPACE, KMOD_NONE, 0, SDL_KEYDOWN);
    push(SDLK_SPACE, KMOD_NONE, 1, SDL_KEYDOWN);
    push(SDLK_SPACE, KMOD_NONE, 0, SDL_KEYUP);
    push(SDLK_RETURN, KMOD_LSHIFT, 0, SDL_KEYDOWN);
    // Left and right Control give the same name, so the chord "ctrl+c" is heard twice. Num Lock,
    // set for the keypad's key below, is a state of the keyboard and adds nothing to the name.
    push(SDLK_c, KMOD_LCTRL, 0, SDL_KEYDOWN);
    push(SDLK_c, KMOD_RCTRL, 0, SDL_KEYDOWN);
    push(SDLK_z, KMOD_RCTRL, 0, SDL_KEYDOWN);
    push(SDLK_KP_ENTER, KMOD_NUM, 0, SDL_KEYDOWN);
    push(SDLK_m, KMOD_RALT, 0, SDL_KEYDOWN);
    push(SDLK_F11, KMOD_NONE, 0, SDL_KEYDOWN);
    push(SDLK_1, KMOD_NONE, 0, SDL_KEYDOWN);
    EXPECT_EQ(runtime.run(), 0);
    EXPECT_EQ(heard_,
              (std::vector<std::string>{"keyDown space", "keyDown shift+return", "keyDown ctrl+c",
                                        "keyDown ctrl+c", "keyDown ctrl+z", "keyDown keypad-enter",
                                        "keyDown alt+m", "keyDown f11", "keyDown 1"}));
}

// Some window systems hide and show a window while it is being made; the application must
// not take that for a pause, while a window really hidden is one.
TEST_F(SdlRuntimeTest, AHideAlreadyOverIsNoPauseButAHiddenWindowIs) {
    options_.frames = 3;
    options_.frameRate = 100;
    SdlRuntime& runtime = startWindow();
    recordStage({"activate", "deactivate"});
    std::vector<std::string> heardAfterTheHideThatWasOver;
    int frame = 0;
    runtime.stage()->addListener("enterFrame", [&](const DynValue&) {
        ++frame;
        if (frame == 1) {
            // Both events are queued while the window is in fact visible, so when the first is
            // read the hide is already over. The runtime must go by the window's state at that
            // moment, not by the event alone.
            for (const Uint8 change : {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}) {
                SDL_Event event{};
                event.type = SDL_WINDOWEVENT;
                event.window.windowID = SDL_GetWindowID(runtime.window()->handle());
                event.window.event = change;
                SDL_PushEvent(&event);
            }
        } else if (frame == 2) {
            // Copied before the window is really hidden, so the list shows what the two events of
            // the first frame caused and nothing else.
            heardAfterTheHideThatWasOver = heard_;
            // SDL sends its own event for this, and the third frame leaves the loop the time to
            // read it.
            SDL_HideWindow(runtime.window()->handle());
        }
    });
    EXPECT_EQ(runtime.run(), 0);
    EXPECT_EQ(heardAfterTheHideThatWasOver, std::vector<std::string>{});
    EXPECT_EQ(heard_, std::vector<std::string>{"deactivate"});
}

// A window of 320 x 200 showing a stage in two bands, red above, blue below, with a green
// column at its left edge, resized before its one frame.
class SdlResizedWindowTest : public SdlRuntimeTest {
protected:
    // The screenshot's pixels, row after row from the top. A Screen left empty has a width of 0,
    // which the tests check before they ask for a pixel, as at() does not check its range.
    struct Screen {
        int width = 0, height = 0;
        std::vector<Uint32> pixels; // 0xRRGGBB
        Uint32 at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    };

    SdlRuntime& open() {
        options_.width = 320;
        options_.height = 200;
        options_.frames = 1;
        options_.frameRate = 200;
        options_.screenshotFile = (root_ / "resized.png").string();
        SdlRuntime& runtime = startWindow();
        // The green column is added last and so covers the left 4 pixels of both bands. Its colour
        // is at the edge of every row, where a margin made from the edge pixels alone would pick
        // it up.
        for (const auto& [x, y, width, height, colour] :
             {std::tuple{0, 0, 320, 100, 0xFF0000u}, std::tuple{0, 100, 320, 100, 0x0000FFu},
              std::tuple{0, 0, 4, 200, 0x00FF00u}}) {
            auto band = std::make_shared<display::Quad>(width, height, colour);
            band->setX(x);
            band->setY(y);
            picture_.addChild(band);
        }
        // The picture is not a part of the stage; it is drawn from here in each frame, scaled into
        // whatever size the window has by then.
        runtime.screen().setDrawCall([&runtime, this](bool) {
            runtime.gpuDisplay().drawTree(picture_);
            return true;
        });
        return runtime;
    }

    // Runs the frame, after the events queued so far, and gives the screenshot.
    Screen run(SdlRuntime& runtime) {
        EXPECT_EQ(runtime.run(), 0);
        EXPECT_EQ(runtime.stage()->stageWidth(), 320) << "the stage keeps its first size";
        Screen screen;
        SDL_Surface* shot = IMG_Load(options_.screenshotFile.c_str());
        // Converted to one known format, each pixel is a single number 0xAARRGGBB whatever the
        // file holds; the mask below then takes the alpha away.
        SDL_Surface* pixels =
            shot ? SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        // Freed whether or not the conversion succeeded. SDL accepts a null surface here, so a
        // failed load needs no case of its own.
        SDL_FreeSurface(shot);
        if (!pixels) {
            ADD_FAILURE() << SDL_GetError();
            return screen;
        }
        screen.width = pixels->w;
        screen.height = pixels->h;
        for (int y = 0; y < pixels->h; ++y) {
            // The pitch is a row's length in bytes and may include padding, so the row's start is
            // computed from it and not from the width; divided by 4 it counts pixels.
            const auto* row = static_cast<const Uint32*>(pixels->pixels) + y * pixels->pitch / 4;
            for (int x = 0; x < pixels->w; ++x) {
                screen.pixels.push_back(row[x] & 0xFFFFFF);
            }
        }
        SDL_FreeSurface(pixels);
        return screen;
    }

    // Queues a press or release of the left button at a position in the window's pixels, not the
    // stage's; the runtime has to map it when it reads the event.
    static void click(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // The draw call refers to this sprite. TearDown() destroys the runtime before the fixture's
    // members go, so no drawing can come after it.
    display::Sprite picture_;
};

TEST_F(SdlResizedWindowTest, ATallerWindowShowsTheStageBetweenBandsAndMapsThePointerBack) {
    SdlRuntime& runtime = open();
    recordStage({"mouseDown", "mouseUp"});
    // The picture is 200 x 125 pixels, 87 from the top.
    SDL_SetWindowSize(runtime.window()->handle(), 200, 300);
    // The scale is 200 / 320 = 0.625, so the height is 125 and the margin (300 - 125) / 2 = 87.5,
    // cut to 87. The press at 100,150 becomes 100 / 0.625 = 160 and (150 - 87) / 0.625 = 100.8.
    click(SDL_MOUSEBUTTONDOWN, 100, 150);
    // This point lies in the top margin. It is not clamped to the stage but keeps its place
    // outside: (20 - 87) / 0.625 = -107.2.
    click(SDL_MOUSEBUTTONUP, 50, 20);
    const Screen screen = run(runtime);
    EXPECT_EQ(heard_, (std::vector<std::string>{"mouseDown 160,100.8", "mouseUp 80,-107.2"}));
    ASSERT_EQ(screen.width, 200);
    ASSERT_EQ(screen.height, 300);
    EXPECT_EQ(screen.at(100, 90), 0xFF0000u) << "the picture's top band";
    EXPECT_EQ(screen.at(100, 205), 0x0000FFu) << "the picture's bottom band";
    // The column's 4 pixels are 2.5 wide at this scale, so x = 1 lies well inside it.
    EXPECT_EQ(screen.at(1, 140), 0x00FF00u) << "the left column, scaled";
    // Each margin has the colour of its band beside it: the 4 green pixels at the row's edge,
    // of the left column, do not tint it.
    for (int x : {0, 100, 199}) {
        EXPECT_EQ(screen.at(x, 0), 0xFF0000u) << "the top margin";
        EXPECT_EQ(screen.at(x, 86), 0xFF0000u);
        EXPECT_EQ(screen.at(x, 212), 0x0000FFu) << "the bottom margin";
        EXPECT_EQ(screen.at(x, 299), 0x0000FFu);
    }
}

TEST_F(SdlResizedWindowTest, AWiderWindowHasItsMarginsLeftAndRight) {
    SdlRuntime& runtime = open();
    recordStage({"mouseDown"});
    // The picture is 640 x 400 pixels, 80 from the left.
    SDL_SetWindowSize(runtime.window()->handle(), 800, 400);
    // The smaller of 800 / 320 = 2.5 and 400 / 200 = 2 is the scale, so the picture is 640 wide
    // with (800 - 640) / 2 = 80 on each side. The press becomes (400 - 80) / 2 = 160 and 300 / 2 =
    // 150.
    click(SDL_MOUSEBUTTONDOWN, 400, 300);
    const Screen screen = run(runtime);
    EXPECT_EQ(heard_, (std::vector<std::string>{"mouseDown 160,150"}));
    ASSERT_EQ(screen.width, 800);
    EXPECT_EQ(screen.at(300, 100), 0xFF0000u);
    EXPECT_EQ(screen.at(300, 300), 0x0000FFu);
    // The green column is 8 pixels wide here, from 80 to 87.
    EXPECT_EQ(screen.at(82, 300), 0x00FF00u);
    for (int y : {0, 150, 399}) {
        EXPECT_EQ(screen.at(0, y), 0x00FF00u) << "the left margin, as the green column";
        // The columns 79 and 720 are the ones next to the picture, which covers 80 to 719, so an
        // error of one pixel in the margin's width would show.
        EXPECT_EQ(screen.at(79, y), 0x00FF00u);
        // Half red, half blue: each channel's middle value is the upper one.
        EXPECT_EQ(screen.at(720, y), 0xFF00FFu) << "the right margin, each channel's middle";
        EXPECT_EQ(screen.at(799, y), 0xFF00FFu);
    }
}

TEST_F(SdlResizedWindowTest, AWindowOfTheStagesProportionsIsCoveredWithoutMargins) {
    SdlRuntime& runtime = open();
    // Twice the size in both directions leaves no margin, so the corners show the picture itself:
    // green for the first 8 columns, then red above and blue below.
    SDL_SetWindowSize(runtime.window()->handle(), 640, 400);
    const Screen screen = run(runtime);
    ASSERT_EQ(screen.width, 640);
    EXPECT_EQ(screen.at(0, 0), 0x00FF00u);
    EXPECT_EQ(screen.at(639, 0), 0xFF0000u);
    EXPECT_EQ(screen.at(639, 399), 0x0000FFu);
}

TEST_F(SdlRuntimeTest, F11TogglesFullScreenAndEscapeLeavesIt) {
    SdlRuntime& runtime = startWindow();
    recordStage({"keyDown"});
    EXPECT_FALSE(runtime.window()->fullScreen());
    // The key goes straight through the script target, without run(), so its effect on the window
    // can be checked right after the call.
    runtime.scriptTarget().key("f11");
    EXPECT_TRUE(runtime.window()->fullScreen());
    runtime.scriptTarget().key("f11");
    EXPECT_FALSE(runtime.window()->fullScreen());
    runtime.scriptTarget().key("f11");
    runtime.scriptTarget().key("escape");
    EXPECT_FALSE(runtime.window()->fullScreen());
    // A second Escape finds no full screen to leave. It must not switch anything, unlike F11,
    // which would turn it on again.
    runtime.scriptTarget().key("escape");
    EXPECT_FALSE(runtime.window()->fullScreen());
    EXPECT_EQ(heard_.size(), 5u) << "the keys still reach the stage";
}

TEST_F(SdlRuntimeTest, WhileSomethingHoldsTheKeysEscapeIsItsAloneAndTheFullScreenStays) {
    SdlRuntime& runtime = startWindow();
    std::vector<std::string> captured;
    // The capture gets the keys in place of the stage's usual handling. F11 still switches the
    // full screen meanwhile, while Escape is left to the holder of the keys.
    runtime.stage()->setKeyCapture([&](std::string_view key) { captured.emplace_back(key); });
    runtime.scriptTarget().key("f11");
    ASSERT_TRUE(runtime.window()->fullScreen());
    runtime.scriptTarget().key("escape");
    EXPECT_TRUE(runtime.window()->fullScreen()) << "Escape answered the dialog only";
    EXPECT_EQ(captured, (std::vector<std::string>{"f11", "escape"}));
    // An empty function ends the capture; after it Escape works on the window again.
    runtime.stage()->setKeyCapture({});
    runtime.scriptTarget().key("escape");
    EXPECT_FALSE(runtime.window()->fullScreen()) << "with nothing holding the keys, it leaves";
}

TEST_F(SdlRuntimeTest, TheWindowIsResizableDownToAQuarterOfItsSizeAndCarriesTheIcon) {
    // The icon is read from the data root, and the fixture's own data folder is empty, so this
    // test needs the real assets.
    options_.dataRoot = ZIBBO_ASSETS_DIR;
    SdlRuntime& runtime = startWindow();
    EXPECT_NE(SDL_GetWindowFlags(runtime.window()->handle()) & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_STREQ(SDL_GetWindowTitle(runtime.window()->handle()), "Zibbo");
    int width = 0;
    int height = 0;
    SDL_GetWindowMinimumSize(runtime.window()->handle(), &width, &height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
    // A missing icon does not stop the start but is only logged, so the absence of that line is
    // what shows that the icon was found.
    EXPECT_EQ(logText().find("no window icon"), std::string::npos) << logText();
}

TEST_F(SdlRuntimeTest, FingersReachTheStageAsTouchPointsAndTheFirstAlsoAsThePointer) {
    options_.frames = 1;
    options_.width = 400;
    options_.height = 200;
    SdlRuntime& runtime = start();
    // Touch points are switched on before the events are queued and read; without this the test
    // could not expect the touch events.
    runtime.touchPoints().setEnabled(true);
    recordStage({"touchBegin", "touchMove", "touchEnd", "mouseDown", "mouseMove", "mouseUp"});
    const auto push = [](Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    };
    // SDL gives a finger's place as a fraction from 0 to 1: 0.25 of 400 and 0.5 of 200 are
    // 100,100. The ids 10 and 11 are numbered anew as 1 and 2, in the order the fingers came down.
    push(SDL_FINGERDOWN, 3, 10, 0.25f, 0.5f);
    push(SDL_FINGERDOWN, 3, 11, 0.75f, 0.5f);
    // The second finger moves without a "mouseMove": only the first finger is also the pointer,
    // and for it each touch event is followed by its mouse event.
    push(SDL_FINGERMOTION, 3, 11, 1.0f, 0.25f);
    push(SDL_FINGERMOTION, 3, 10, 0.5f, 0.75f);
    push(SDL_FINGERUP, 3, 10, 0.5f, 1.0f);
    push(SDL_FINGERUP, 3, 11, 1.0f, 0.25f);
    EXPECT_EQ(runtime.run(), 0);
    // Fractions of the window, in stage pixels.
    EXPECT_EQ(heard_, (std::vector<std::string>{
                          "touchBegin 100,100 #1", "mouseDown 100,100", "touchBegin 300,100 #2",
                          "touchMove 400,50 #2", "touchMove 200,150 #1", "mouseMove 200,150",
                          "touchEnd 200,200 #1", "mouseUp 200,200", "touchEnd 400,50 #2"}));
}

TEST_F(SdlRuntimeTest, FingersInAResizedWindowAreMappedBackAsTheMouseIs) {
    options_.width = 320;
    options_.height = 200;
    options_.frames = 1;
    options_.frameRate = 200;
    SdlRuntime& runtime = startWindow();
    ASSERT_NE(runtime.window(), nullptr);
    runtime.touchPoints().setEnabled(true);
    recordStage({"touchBegin", "mouseDown", "touchEnd", "mouseUp"});
    // Taller than the stage: the picture is 200 x 125 pixels, 87 from the top.
    SDL_SetWindowSize(runtime.window()->handle(), 200, 300);
    for (const Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.type = type;
        event.tfinger.touchId = 3;
        event.tfinger.fingerId = 1;
        // Half of 200 x 300 is 100,150 in the window, the same point as the mouse's press in the
        // test of the taller window, and so it maps to the same 160,100.8 on the stage.
        event.tfinger.x = 0.5f;
        event.tfinger.y = 0.5f;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    EXPECT_EQ(runtime.run(), 0);
    EXPECT_EQ(heard_, (std::vector<std::string>{"touchBegin 160,100.8 #1", "mouseDown 160,100.8",
                                                "touchEnd 160,100.8 #1", "mouseUp 160,100.8"}));
}

TEST_F(SdlRuntimeTest, TheScriptTouchesWithFingers) {
    SdlRuntime& runtime = start();
    runtime.touchPoints().setEnabled(true);
    std::string error;
    // The script's finger numbers start at 0 and the stage's at 1. The positions are already in
    // stage pixels, so they arrive unchanged.
    runtime.setScript(*platform::Script::parse(
        "finger down 0 10 20\nfinger down 1 30 40\nwait 1\nfinger move 1 35 45\n"
        "finger up 0 12 22\nfinger up 1 35 45\n",
        "run.txt", platform::isKeyChordName, error));
    recordStage({"touchBegin", "touchMove", "touchEnd", "mouseDown", "mouseUp", "enterFrame"});
    EXPECT_EQ(runtime.run(), 0);
    // The end of the script does not end the run: after its last command the remaining two of the
    // three frames still come.
    EXPECT_EQ(heard_, (std::vector<std::string>{
                          "touchBegin 10,20 #1", "mouseDown 10,20", "touchBegin 30,40 #2",
                          "enterFrame", "touchMove 35,45 #2", "touchEnd 12,22 #1", "mouseUp 12,22",
                          "touchEnd 35,45 #2", "enterFrame", "enterFrame"}));
}

TEST_F(SdlRuntimeTest, TheScriptPressesKeys) {
    SdlRuntime& runtime = start();
    std::string error;
    runtime.setScript(*platform::Script::parse("key space\nwait 1\nkey ctrl+c\n", "run.txt",
                                               platform::isKeyChordName, error));
    recordStage({"keyDown", "enterFrame"});
    EXPECT_EQ(runtime.run(), 0);
    // The commands before "wait 1" run before the first frame and those after it before the
    // second, so each key is heard ahead of its frame.
    EXPECT_EQ(heard_, (std::vector<std::string>{"keyDown space", "enterFrame", "keyDown ctrl+c",
                                                "enterFrame", "enterFrame"}));
}

TEST_F(SdlRuntimeTest, WritesTheScreenshotsAsPng) {
    options_.screenshotFile = (root_ / "last.png").string();
    options_.width = 320;
    options_.height = 200;
    SdlRuntime& runtime = start();
    std::string error;
    // Two ways to a file in one run: the script's command takes one while the loop runs, the
    // option's is the last picture.
    runtime.setScript(*platform::Script::parse("screenshot " + (root_ / "first.png").string(),
                                               "run.txt", platform::isKeyChordName, error));
    EXPECT_EQ(runtime.run(), 0);
    for (const char* name : {"first.png", "last.png"}) {
        std::ifstream file(root_ / name, std::ios::binary);
        // Filled with zeros, so a file that is missing or too short fails the comparison instead
        // of leaving chance bytes in it.
        char signature[8] = {};
        file.read(signature, sizeof signature);
        EXPECT_EQ(std::string(signature, 8), "\x89PNG\r\n\x1a\n") << name;
    }
}

TEST_F(SdlRuntimeTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // The folder does not exist and is not created for the file. The failure is reported by the
    // exit code 1 as well as in the log, so that a caller notices it.
    options_.screenshotFile = (root_ / "no/such/folder/last.png").string();
    EXPECT_EQ(start().run(), 1);
    EXPECT_NE(logText().find("cannot write the screenshot"), std::string::npos);
}

TEST_F(SdlRuntimeTest, TheSeedFixesTheRandomSequenceInTheUnitInterval) {
    auto draws = [](SdlRuntime& runtime) {
        std::vector<double> values;
        for (int draw = 0; draw < 1000; ++draw) {
            values.push_back(runtime.randomSource().next());
        }
        return values;
    };
    // The values are copied out, since the runtime that gave them is replaced at the next start().
    const std::vector<double> first = draws(start());
    for (double value : first) {
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 1);
    }
    // The new runtime begins the sequence anew from the same seed. All 1000 values are compared,
    // so a difference that comes late is found too.
    EXPECT_EQ(draws(start()), first);
    options_.seed = 8;
    EXPECT_NE(draws(start()), first);
}

TEST_F(SdlRuntimeTest, AnUnwritableLogFileIsRefused) {
    options_.logFile = (root_ / "no/such/folder/debug.log").string();
    std::string error;
    // Calls create() directly, because start() counts a null result as a failure and then uses it.
    // Nothing is kept, so TearDown() has only the folder to remove.
    EXPECT_EQ(SdlRuntime::create(options_, error), nullptr);
    EXPECT_EQ(error.rfind("zibbo: cannot open the log file", 0), 0u) << error;
}

} // namespace
