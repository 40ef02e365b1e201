#pragma once

#include "platform/DrawCallScreen.h"
#include "platform/FileReader.h"
#include "platform/FrameLoop.h"
#include "platform/ProgramOptions.h"
#include "platform/RunClock.h"
#include "platform/RunDelivery.h"
#include "platform/Runtime.h"
#include "platform/ScriptPlayer.h"
#include "platform/SeededRandom.h"
#include "platform/StreamLog.h"
#include "platform/TaskQueue.h"
#include "platform/WorkerGroup.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct SDL_Renderer;
union SDL_Event;

namespace platform {

class FramePacer;
class RuntimeNetwork;
class SdlAudio;
class SdlEventReader;
class SdlGpuDisplay;
class SdlHeadlessSurface;
class SdlInput;
class SdlScriptTarget;
class SdlStagePicture;
class SdlTouchPoints;
class SdlWeb;
class SdlWindow;

// The real runtime, where its parts are made and wired together: an SDL window (or, headless,
// an off-screen surface with virtual time), the stage's picture in it, the input from its
// events, the frame loop paced to the stage's frame rate, file reads on a worker thread, the
// capability backends and an optional run script. Every delivery runs on the thread that
// calls run().
class SdlRuntime : public Runtime, private FrameLoop::Host {
public:
    // A windowed start where no window can be shown (no display server to talk to) runs
    // headless instead, for this many frames unless the options give a count.
    static constexpr long FRAMES_WITHOUT_DISPLAY = 120;

    // The runtime the options describe, or null with `error` set to a one-line message.
    static std::unique_ptr<SdlRuntime> create(const ProgramOptions& options, std::string& error);
    ~SdlRuntime() override;

    const std::shared_ptr<Stage>& stage() override { return stage_; }
    const DeviceInfo& device() const override { return device_; }
    Files& files() override { return *reader_; }
    Clock& clock() override { return *clock_; }
    RandomSource& randomSource() override { return random_; }
    DebugLog& debugLog() override { return log_; }
    MainThread& mainThread() override { return queue_; }
    Screen& screen() override { return screen_; }
    Background& background() override { return background_; }
    display::GpuDisplay& gpuDisplay() override;
    Audio& audio() override;
    Storage& storage() override;
    ShownDialogs& dialogs() override;
    Network& network() override;
    Web& web() override;
    TouchPoints& touchPoints() override;
    Clipboard& clipboard() override;
    Cards& cards() override { return *cards_; }
    const std::string& listsFolder() const override { return options_.listsFolder; }

    // Plays `script` before the frames of run().
    void setScript(Script script) { script_.emplace(std::move(script)); }
    // What a script acts on: events as if they came from the window.
    ScriptTarget& scriptTarget();
    // Runs frames until a quit (window closed, script, the frame limit) and writes the exit
    // screenshot; returns the exit status: 0, or 1 when a screenshot could not be written.
    int run();
    // Closes the parts that work for others, as the runtime's end does: the storage writes the
    // values it still holds, the cards being written are written, the sound device and the
    // transfers close. What is left is the display and the memory, which a program at its end
    // may leave to go with its process. Nothing but the destructor may follow.
    void closeBackends();
    // One turn of the frame loop, for a host that calls it again and again instead of run() (a
    // browser's animation frames); see FrameLoop::turn. False once the runtime quit.
    bool turn(FramePacer& pacer, std::chrono::nanoseconds early);
    long framesRun() const { return loop_->framesRun(); }
    // The options in force: those given, or the headless ones a start without display chose.
    const ProgramOptions& options() const { return options_; }
    // A window was asked for and no display was found.
    bool withoutDisplay() const { return withoutDisplay_; }

    // The renderer of the stage, and the window (null when headless).
    SDL_Renderer* renderer() const { return renderer_; }
    SdlWindow* window() const { return window_.get(); }
    bool headless() const { return window_ == nullptr; }

private:
    explicit SdlRuntime(const ProgramOptions& options);
    bool open(std::string& error);
    // The window and its renderer, or the headless surface and its.
    bool openOutput(std::string& error);
    void openBackends();
    void log(std::string_view line) { log_.write(line); }
    RunDelivery runDelivery() {
        return [this](const std::function<void()>& delivery) { deliver(delivery); };
    }
    void handleEvent(const SDL_Event& event);

    // The frame loop's host.
    std::uint64_t now() const override;
    double frameRate() const override { return stage_->frameRate(); }
    void readEvents() override;
    void runQueued() override;
    bool waitForTask(std::uint64_t deadline) override;
    bool taskWaiting() const override { return !queue_.empty(); }
    void waitForWorkers() override { workers_.waitIdle(); }
    void beforeFrame() override;
    void runFrame() override;

    ProgramOptions options_;
    TaskQueue queue_;
    WorkerGroup workers_;
    Background background_{&workers_};
    std::optional<FileReader> reader_;
    std::optional<ScriptPlayer> script_;
    std::shared_ptr<Stage> stage_;
    DeviceInfo device_;
    DrawCallScreen screen_;
    SeededRandom random_;
    StreamLog log_;
    std::optional<RunClock> clock_; // virtual when headless

    bool sdlStarted_ = false;
    bool withoutDisplay_ = false;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlHeadlessSurface> surface_;
    SDL_Renderer* renderer_ = nullptr;   // the window's or the surface's
    std::unique_ptr<SdlGpuDisplay> gpu_; // made with the renderer, gone before it
    std::unique_ptr<SdlStagePicture> picture_;
    std::unique_ptr<SdlEventReader> events_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<SdlWeb> web_;
    std::unique_ptr<ShownDialogs> dialogs_;
    std::unique_ptr<RuntimeNetwork> network_;
    std::unique_ptr<SdlTouchPoints> touchPoints_;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<Cards> cards_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<FrameLoop> loop_;
    std::unique_ptr<SdlScriptTarget> scriptTarget_;
};

} // namespace platform
