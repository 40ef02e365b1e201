/*
 * Builds the SDL runtime in the order its parts depend on each other, serves as the host of the
 * frame loop, and takes everything down again in reverse dependency. Window events go to the
 * picture and the input, while results from other threads come back through the task queue; both
 * are handled on the loop's thread. In runFrame() the clock and the sound move on, the stage gets
 * its frame, and the picture is shown. Script, exit screenshot and exit status all meet in the
 * script target.
 */
#include "platform/sdl/SdlRuntime.h"

#include "platform/PicturesFolder.h"
#include "platform/ShortTimeSlices.h"
#include "platform/UserSettings.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackends.h"
#include "platform/sdl/SdlEventReader.h"
#include "platform/sdl/SdlFailure.h"
#include "platform/sdl/SdlGpuDisplay.h"
#include "platform/sdl/SdlHeadlessSurface.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlScriptTarget.h"
#include "platform/sdl/SdlStagePicture.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlTouchPoints.h"
#include "platform/sdl/SdlWeb.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <chrono>

namespace platform {

namespace {
// In the data root.
constexpr const char* WINDOW_ICON = "zibbo.png";
// The frame loop's slices on the processor: a frame at rest runs for some tens of microseconds.
constexpr std::chrono::microseconds FRAME_LOOP_SLICE{500};

// The frame loop's clock, in nanoseconds of the steady clock, which its waits count on.
std::uint64_t ticksNow() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// The inverse of ticksNow(), so that a deadline reckoned in the loop's ticks can be waited for on
// the same clock.
std::chrono::steady_clock::time_point steadyTime(std::uint64_t ticks) {
    return std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::nanoseconds(ticks)));
}
} // namespace

// Without a seed the steady clock's count is taken, so runs differ; with one, the random source
// starts the same way each time.
SdlRuntime::SdlRuntime(const ProgramOptions& options)
    : options_(options), random_(options.seed.value_or(static_cast<std::uint64_t>(
                             std::chrono::steady_clock::now().time_since_epoch().count()))) {}

std::unique_ptr<SdlRuntime> SdlRuntime::create(const ProgramOptions& options, std::string& error) {
    std::unique_ptr<SdlRuntime> runtime(new SdlRuntime(options));
    // On failure the destructor runs on whatever open() had made so far, so it must cope with
    // parts that are still null.
    if (!runtime->open(error)) {
        return nullptr;
    }
    return runtime;
}

bool SdlRuntime::open(std::string& error) {
    // The log comes first, so that messages from the steps below already reach the file.
    if (!options_.logFile.empty() && !log_.openFile(options_.logFile, error)) {
        return false;
    }

    // SDL reads this hint when a renderer is created, so it has to be set before openOutput(). The
    // frame loop does the pacing instead.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = sdlFailure("cannot start SDL");
        return false;
    }
    // Set only once SDL has started, so that the destructor calls SDL_Quit() just for a start that
    // succeeded.
    sdlStarted_ = true;
    // The switch to headless must come before the clock, the output and the backends, which all go
    // by this option. A frame count that was given stays: 10 remains 10, while none becomes
    // FRAMES_WITHOUT_DISPLAY, 120.
    if (!options_.headless && !SdlWindow::startVideo()) {
        withoutDisplay_ = true;
        options_.headless = true;
        options_.frames = options_.frames.value_or(FRAMES_WITHOUT_DISPLAY);
    }
    clock_.emplace(options_.headless);
    if (!openOutput(error)) {
        return false;
    }

    gpu_ = std::make_unique<SdlGpuDisplay>(
        renderer_, [this](std::function<void()> task) { queue_.push(std::move(task)); },
        [this](std::string_view line) { log(line); }, &workers_);

    // The stage takes the renderer's output size in pixels, which on a high-density screen can be
    // larger than the window size asked for.
    int width = options_.width;
    int height = options_.height;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    stage_ = std::make_shared<Stage>(width, height, options_.frameRate);
    device_ = sdlDeviceInfo(options_, width, height,
                            window_ ? window_->screenDpi() : std::optional<double>());
    picture_ = std::make_unique<SdlStagePicture>(SdlStagePicture::Parts{
        renderer_, window_ != nullptr, *gpu_, *stage_, screen_, runDelivery(),
        [this](std::string_view line) { log(line); }, surface_ ? surface_->surface() : nullptr});
    picture_->fit();

    // Empty paths get their defaults here, ahead of the icon, the file reader and the backends
    // that use them.
    if (options_.dataRoot.empty()) {
        options_.dataRoot = sdlDefaultDataRoot();
    }
    if (options_.listsFolder.empty()) {
        options_.listsFolder = userListsFolder();
    }
    if (options_.cardsFolder.empty()) {
        options_.cardsFolder = userCardsFolder();
    }
    if (options_.trace) {
        log("zibbo: data root " + options_.dataRoot);
    }
    if (window_) {
        window_->showIcon(options_.dataRoot + "/" + WINDOW_ICON);
    }
    events_ = std::make_unique<SdlEventReader>(window_ ? window_->handle() : nullptr);
    reader_.emplace(options_.dataRoot, queue_, FileReader::DEFAULT_CHUNK_SIZE, &workers_);
    openBackends();

    // Input needs the touch points from openBackends(), and the script target below holds
    // references to the input, dialogs, network, picture and loop, so these come last and in this
    // order.
    input_ = std::make_unique<SdlInput>(
        SdlInput::Parts{*stage_, runDelivery(), *touchPoints_, window_.get(),
                        [this](double x, double y) { return picture_->stagePoint(x, y); }});
    // The host is a private base, so the conversion has to happen inside a member; make_unique
    // could not do it from outside.
    FrameLoop::Host& host = *this;
    loop_ = std::make_unique<FrameLoop>(host, !options_.headless, options_.frames);
    scriptTarget_ = std::make_unique<SdlScriptTarget>(
        SdlScriptTarget::Parts{*input_, *dialogs_, *network_, *picture_, *loop_});
    return true;
}

bool SdlRuntime::openOutput(std::string& error) {
    if (options_.headless) {
        surface_ = SdlHeadlessSurface::open(options_.width, options_.height, error);
        renderer_ = surface_ ? surface_->renderer() : nullptr;
    } else {
        window_ = SdlWindow::open(
            options_.width, options_.height, options_.dpi,
            [this](std::string_view line) { log(line); }, error);
        renderer_ = window_ ? window_->renderer() : nullptr;
    }
    // Either way of opening leaves the renderer null on failure, so this one test covers both.
    return renderer_ != nullptr;
}

void SdlRuntime::openBackends() {
    const BackendContext context{options_, queue_, workers_,
                                 [this](std::string_view line) { log(line); }};
    audio_ = std::make_unique<SdlAudio>(context);
    storage_ = makeStorage(context, sdlStorageFile(options_));
    web_ = std::make_unique<SdlWeb>(context);
    dialogs_ = std::make_unique<ShownDialogs>(
        [this](std::function<void()> task) { queue_.push(std::move(task)); },
        [this](std::string_view line) { log(line); },
        options_.headless ? ShownDialogs::logging([this](std::string_view line) { log(line); })
                          : ShownDialogs::Observer());
    network_ = makeNetwork(context);
    touchPoints_ =
        std::make_unique<SdlTouchPoints>([this](TouchPhase phase, int id, double x, double y) {
            deliver([&] { stage_->deliverTouch(phase, id, x, y); });
        });
    clipboard_ = makeClipboard(context);
    cards_ = makeCards(context);
}

// Goes from the users of a part to the part itself. The backends may already be closed by an
// earlier closeBackends(); resetting an empty pointer does nothing, so the second call is
// harmless.
SdlRuntime::~SdlRuntime() {
    closeBackends();
    reader_.reset();
    // Clears the global runtime only if it is this one; another that has been put in its place
    // stays.
    if (hasRuntime() && &runtime() == this) {
        setRuntime(nullptr);
    }
    events_.reset();
    picture_.reset();
    gpu_.reset(); // its textures and decoder go before the renderer
    window_.reset();
    surface_.reset();
    if (sdlStarted_) {
        SDL_Quit();
    }
}

void SdlRuntime::closeBackends() {
    // The script target refers to the loop, the input, the dialogs and the network, and the input
    // refers to the touch points, so each goes before what it uses.
    scriptTarget_.reset();
    loop_.reset();
    input_.reset();
    // Capabilities with workers stop before the queue and the log they hand results to.
    touchPoints_.reset();
    network_.reset();
    dialogs_.reset();
    web_.reset();
    storage_.reset();
    audio_.reset();
    cards_.reset();
}

display::GpuDisplay& SdlRuntime::gpuDisplay() {
    return *gpu_;
}
Audio& SdlRuntime::audio() {
    return *audio_;
}
Storage& SdlRuntime::storage() {
    return *storage_;
}
ShownDialogs& SdlRuntime::dialogs() {
    return *dialogs_;
}
Network& SdlRuntime::network() {
    return *network_;
}
Web& SdlRuntime::web() {
    return *web_;
}
TouchPoints& SdlRuntime::touchPoints() {
    return *touchPoints_;
}
Clipboard& SdlRuntime::clipboard() {
    return *clipboard_;
}
ScriptTarget& SdlRuntime::scriptTarget() {
    return *scriptTarget_;
}

int SdlRuntime::run() {
    if (window_) {
        requestShortTimeSlices(FRAME_LOOP_SLICE);
    }
    loop_->run();
    if (!options_.screenshotFile.empty()) {
        // Taken through the script target, so that its failure flag covers this picture as well as
        // those a script asked for.
        scriptTarget_->screenshot(options_.screenshotFile);
    }
    return scriptTarget_->screenshotFailed() ? 1 : 0;
}

bool SdlRuntime::turn(FramePacer& pacer, std::chrono::nanoseconds early) {
    // `early` must not be negative, since the cast would turn it into a huge unsigned count.
    return loop_->turn(pacer, static_cast<std::uint64_t>(early.count()));
}

void SdlRuntime::handleEvent(const SDL_Event& event) {
    // A quit event ends here and reaches neither the picture nor the input.
    if (event.type == SDL_QUIT || event.type == SDL_APP_TERMINATING ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
        loop_->quit();
        return;
    }
    // The picture sees the event before the input, which places points through the picture's
    // stagePoint().
    picture_->handle(event);
    input_->handle(event);
}

std::uint64_t SdlRuntime::now() const {
    return ticksNow();
}

void SdlRuntime::readEvents() {
    events_->read(ticksNow(), [this](const SDL_Event& event) { handleEvent(event); });
}

void SdlRuntime::runQueued() {
    // Each task is a delivery of its own, not one delivery for the whole batch.
    for (TaskQueue::Task& task : queue_.takeAll()) {
        events_->connectionUsed();
        deliver(task);
    }
}

bool SdlRuntime::waitForTask(std::uint64_t deadline) {
    return queue_.waitUntil(steadyTime(deadline));
}

void SdlRuntime::beforeFrame() {
    if (script_) {
        script_->beforeFrame(*scriptTarget_);
    }
}

void SdlRuntime::runFrame() {
    // One frame's length in milliseconds, 40 at 25 frames a second. The rate is read anew each
    // time, so a change of it counts from the next frame on. The clock moves before the sound,
    // which is given the new time.
    clock_->advance(1000.0 / stage_->frameRate());
    audio_->advance(clock_->now());
    // The window's size is read again at every frame: a change does not always come with its
    // event (leaving full screen without a window manager, for one).
    if (window_) {
        picture_->fit();
    }
    // The stage's frame comes before show(), so what its handlers change is in the picture of this
    // same frame.
    deliver([this] { stage_->deliverFrame(); });
    if (picture_->show()) {
        events_->connectionUsed();
    }
}

} // namespace platform
