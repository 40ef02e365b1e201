#pragma once

#include "platform/DrawCallScreen.h"
#include "platform/Runtime.h"
#include "support/TestAudio.h"
#include "support/TestCards.h"
#include "support/TestClipboard.h"
#include "support/TestClock.h"
#include "support/TestDialogs.h"
#include "support/TestFiles.h"
#include "support/TestGpuDisplay.h"
#include "support/TestLog.h"
#include "support/TestMainThread.h"
#include "support/TestNetwork.h"
#include "support/TestRandom.h"
#include "support/TestStorage.h"
#include "support/TestTouchPoints.h"
#include "support/TestWeb.h"

#include <string>
#include <vector>

// A deterministic runtime for tests: frames are stepped by the test, file reads are answered
// from an in-memory file set and released in the order the test chooses, time is virtual and
// the random source is seeded. Constructing one installs it; destroying it uninstalls it. Its
// parts keep their state; the shorthands below drive them as tests usually do.
class TestRuntime : public platform::Runtime {
public:
    explicit TestRuntime(platform::DeviceInfo device = {}, unsigned seed = 1);
    ~TestRuntime() override;

    const std::shared_ptr<platform::Stage>& stage() override { return stage_; }
    const platform::DeviceInfo& device() const override { return device_; }
    TestFiles& files() override { return files_; }
    TestClock& clock() override { return clock_; }
    TestRandom& randomSource() override { return random_; }
    TestLog& debugLog() override { return log_; }
    TestMainThread& mainThread() override { return mainThread_; }
    platform::DrawCallScreen& screen() override { return screen_; }
    // A thread of its own: what runs there hands its results over as values the main thread
    // waits for, so the tests stay deterministic.
    platform::Background& background() override { return background_; }
    display::GpuDisplay& gpuDisplay() override { return realGpu_ ? *realGpu_ : gpu_; }
    // Draws and decodes through `gpu` (a real backend, e.g. off screen) instead of the
    // deterministic test display; null goes back to the test display.
    void setGpuDisplay(display::GpuDisplay* gpu) { realGpu_ = gpu; }
    // The same backend, with what tests read from it.
    TestGpuDisplay& gpu() { return gpu_; }
    TestAudio& audio() override { return audio_; }
    TestStorage& storage() override { return storage_; }
    TestDialogs& dialogs() override { return dialogs_; }
    TestNetwork& network() override { return network_; }
    TestWeb& web() override { return web_; }
    TestTouchPoints& touchPoints() override { return touchPoints_; }
    TestClipboard& clipboard() override { return clipboard_; }
    TestCards& cards() override { return cards_; }
    // None unless a test gives one.
    const std::string& listsFolder() const override { return listsFolder_; }
    void setListsFolder(std::string folder) { listsFolder_ = std::move(folder); }

    // Files the reads find; a path with no file gives an input/output error on release.
    void addFile(const std::string& path, std::string contents) {
        files_.add(path, std::move(contents));
    }
    // Reads of paths with no file added are answered from this folder on disk (the real data
    // root, for tests that boot the application on its data).
    void setDataRoot(std::string folder) { files_.setDataRoot(std::move(folder)); }

    // Pending file reads, in the order they were asked for.
    std::vector<std::string> pendingReads() const { return files_.pending(); }
    // Answers the pending read of `path` (the first one when it was asked several times):
    // progress, then completion or error. False when no such read is pending.
    bool releaseRead(const std::string& path) { return files_.release(path); }
    // Answers every pending read, including those asked while answering, in order; the loads
    // of sounds too, after the reads.
    void releaseAllReads();
    // Answers every read and runs what that posted (picture decodes and their outcomes), again
    // until no read is left: what loading a picture group comes to.
    void settleLoads();

    // One frame: virtual time moves by one frame period, posted tasks run, then the frame event
    // and the draw call.
    void stepFrame();
    void stepFrames(int count);
    // Runs the posted tasks.
    void runPosted();

    void press(double x, double y);
    void release(double x, double y);
    void move(double x, double y);
    // A key press, by its name on the stage's key events ("space", "ctrl+c").
    void key(std::string_view name);
    void wheel(double notches);
    void deactivate();
    void activate();

    // Lines written to the debug log since the start or the last clearLog().
    const std::vector<std::string>& logLines() const { return log_.lines(); }
    void clearLog() { log_.clear(); }
    // True when some line of the log contains `fragment`.
    bool logContains(std::string_view fragment) const { return log_.contains(fragment); }

    void setRandomValues(const std::vector<double>& values) { random_.setValues(values); }

private:
    platform::DeviceInfo device_;
    std::shared_ptr<platform::Stage> stage_;
    TestFiles files_;
    TestClock clock_;
    TestRandom random_;
    TestLog log_;
    TestMainThread mainThread_;
    platform::DrawCallScreen screen_;
    TestGpuDisplay gpu_;
    display::GpuDisplay* realGpu_ = nullptr;
    TestAudio audio_;
    TestStorage storage_;
    TestWeb web_;
    TestDialogs dialogs_;
    TestNetwork network_;
    TestTouchPoints touchPoints_;
    TestClipboard clipboard_;
    TestCards cards_{mainThread_};
    std::string listsFolder_;
    platform::Background background_;
};
