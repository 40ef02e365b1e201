#pragma once

#include "platform/DrawCallScreen.h"
#include "platform/EventReadPolicy.h"
#include "platform/FileReader.h"
#include "platform/ProgramOptions.h"
#include "platform/RunClock.h"
#include "platform/Runtime.h"
#include "platform/ScriptPlayer.h"
#include "platform/ScriptTarget.h"
#include "platform/SeededRandom.h"
#include "platform/StreamLog.h"
#include "platform/TaskQueue.h"
#include "platform/WindowFit.h"
#include "platform/WorkerGroup.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;
struct SDL_TouchFingerEvent;

namespace platform {

class CurlNetwork;
class FramePacer;
class SdlAudio;
class SdlClipboard;
class SdlDialogs;
class SdlDisplayConnection;
class SdlGpuDisplay;
class SdlTouchPoints;
class SdlWeb;
class SqliteStorage;

// The real runtime: an SDL window (or, headless, an off-screen surface with virtual time),
// its renderer, the frame loop paced to the stage's frame rate, pointer and activation events,
// file reads on a worker thread, and an optional run script. Every delivery runs on the thread
// that calls run().
class SdlRuntime : public Runtime, public ScriptTarget {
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
    Dialogs& dialogs() override;
    Network& network() override;
    Web& web() override;
    TouchPoints& touchPoints() override;
    Clipboard& clipboard() override;

    // Plays `script` before the frames of run().
    void setScript(Script script) { script_.emplace(std::move(script)); }
    // Runs frames until a quit (window closed, script, the frame limit) and writes the exit
    // screenshot; returns the exit status: 0, or 1 when a screenshot could not be written.
    int run();
    long framesRun() const { return frames_; }
    // The options in force: those given, or the headless ones a start without display chose.
    const ProgramOptions& options() const { return options_; }
    // A window was asked for and no display was found.
    bool withoutDisplay() const { return withoutDisplay_; }

    // Events as if they came from the window.
    void press(double x, double y) override { deliverPointer("mouseDown", x, y); }
    void release(double x, double y) override { deliverPointer("mouseUp", x, y); }
    void move(double x, double y) override { deliverPointer("mouseMove", x, y); }
    // As if from a touch screen of its own: a raw touch point and, for the first finger down,
    // the pointer.
    void finger(TouchPhase phase, int finger, double x, double y) override;
    void key(const std::string& name) override;
    // Delivers "activate" or "deactivate" when the state changes.
    void setActive(bool active) override;
    // Headless: the oldest dialog waiting, or the next one, gets button `index`.
    void answer(int index) override;
    // Headless and online: the state the network monitors follow.
    void setNetworkAvailable(bool available) override;
    // Writes a PNG of the current frame; a failure is logged and makes run() return 1.
    void screenshot(const std::string& file) override;
    void quit() override { quit_ = true; }

    // For the SDL drawing code of the backend: the installed runtime when it is this one
    // (null under another runtime, as in tests), the renderer of the stage, and the window
    // (null when headless).
    static SdlRuntime* installed();
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    bool headless() const { return window_ == nullptr; }
    // The window covers its screen (F11 toggles it, Escape leaves it).
    bool fullScreen() const;
    void setFullScreen(bool fullScreen);

private:
    explicit SdlRuntime(const ProgramOptions& options);
    bool open(std::string& error);
    // Starts SDL's video; false where there is no display to talk to.
    static bool startVideo();
    void readDevice();
    void log(std::string_view line) { log_.write(line); }
    // Sizes the window for the screen's density and sets its smallest size.
    void shapeWindow();
    void showWindowIcon();
    // Fits the stage's picture and the pointer positions to the window's present size.
    void fitWindow();

    void handleEvents();
    void handleEvent(const SDL_Event& event);
    // A point given as fractions of the window, through the output's pixels and the fit that
    // shows the stage there, in stage pixels.
    WindowFit::Point stagePoint(double fractionX, double fractionY) const;
    void handlePointerEvent(const SDL_Event& event);
    // A finger at `point` of the stage: a raw touch point and, for the first finger down, the
    // pointer.
    void handleFinger(const SDL_TouchFingerEvent& touch, WindowFit::Point point);
    void deliverPointer(std::string_view type, double x, double y);
    void runQueued();
    void waitUntilDue(FramePacer& pacer);
    void runFrame();
    // True when a new picture was drawn.
    bool drawFrame(bool force);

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
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr; // headless drawing surface
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlGpuDisplay> gpu_; // made with the renderer, gone before it
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<SqliteStorage> storage_;
    std::unique_ptr<SdlWeb> web_;
    std::unique_ptr<SdlDialogs> dialogs_; // opens the store page through web_
    std::unique_ptr<CurlNetwork> network_;
    std::unique_ptr<SdlTouchPoints> touchPoints_;
    std::unique_ptr<SdlClipboard> clipboard_;
    std::unique_ptr<SdlDisplayConnection> connection_;
    EventReadPolicy eventReads_;
    // Something but the event reads used the display connection since the last read: a
    // picture was presented, an event or a task handled.
    bool connectionUsed_ = true;

    long frames_ = 0;
    bool active_ = true;
    int fittedWidth_ = 0; // the output size the display's fit was made for
    int fittedHeight_ = 0;
    bool redrawWanted_ = true;           // the window's picture was lost (exposed, resized, reset)
    std::optional<std::int64_t> finger_; // the finger that acts as the pointer
    bool quit_ = false;
    bool screenshotFailed_ = false;
};

} // namespace platform
