#include "platform/sdl/SdlRuntime.h"

#include "platform/DataRoot.h"
#include "platform/FramePacer.h"
#include "platform/LocaleLanguage.h"
#include "platform/ShortTimeSlices.h"
#include "platform/WindowFit.h"
#include "platform/curl/CurlNetwork.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlDialogs.h"
#include "platform/sdl/SdlDisplayConnection.h"
#include "platform/sdl/SdlGpuDisplay.h"
#include "platform/sdl/SdlKeyName.h"
#include "platform/sdl/SdlTouchPoints.h"
#include "platform/sdl/SdlWeb.h"
#include "platform/sqlite/SqliteStorage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {
constexpr double DEFAULT_DPI = 96;
// The window can shrink to this fraction of its first size, and no further.
constexpr int MINIMUM_WINDOW_DIVISOR = 4;
// In the data root.
constexpr const char* WINDOW_ICON = "zibbo.png";
// Window events are read once a frame, just before it; at low frame rates (an inactive
// window runs at 4 per second) they are read at least this often, so that a window shown again
// or closed answers at once.
constexpr std::chrono::milliseconds EVENT_READ_INTERVAL{20};
// A display connection known to hold nothing is still read this often.
constexpr std::chrono::milliseconds QUIET_READ_INTERVAL{100};
// The frame loop's slices on the processor: a frame at rest runs for some tens of microseconds.
constexpr std::chrono::microseconds FRAME_LOOP_SLICE{500};

// The frame loop's clock, in nanoseconds of the steady clock, which its waits count on.
std::uint64_t ticksNow() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

std::chrono::steady_clock::time_point steadyTime(std::uint64_t ticks) {
    return std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::nanoseconds(ticks)));
}

std::string sdlFailure(const std::string& what) {
    return "zibbo: " + what + ": " + SDL_GetError();
}

// The storage file the options name, else storage.sqlite in the user data folder (created on
// the way); empty when the system gives no such folder.
std::string storageFile(const ProgramOptions& options) {
    if (!options.storageFile.empty()) {
        return options.storageFile;
    }
    char* folder = SDL_GetPrefPath("", "zibbo");
    if (!folder) {
        return {};
    }
    std::string file = std::string(folder) + "storage.sqlite";
    SDL_free(folder);
    return file;
}

// The data next to the program, then where an install puts it, then the source tree the build
// was made from, then "assets" in the current folder.
std::string defaultDataRoot() {
    std::vector<std::string> candidates;
    if (char* base = SDL_GetBasePath()) {
        candidates.push_back(std::string(base) + "assets");
        candidates.push_back(std::string(base) + "../share/zibbo");
        SDL_free(base);
    }
    candidates.push_back(ZIBBO_SOURCE_ASSETS_DIR);
    candidates.push_back("assets");
    return findDataRoot(candidates);
}

std::optional<std::string> preferredLanguage() {
    std::optional<std::string> language;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (SDL_Locale* locale = locales; locale->language != nullptr && !language; ++locale) {
            language = languageOfLocale(locale->language);
        }
        SDL_free(locales);
    }
    if (!language) {
        if (const char* lang = std::getenv("LANG")) {
            language = languageOfLocale(lang);
        }
    }
    return language;
}
} // namespace

SdlRuntime::SdlRuntime(const ProgramOptions& options)
    : options_(options), random_(options.seed.value_or(static_cast<std::uint64_t>(
                             std::chrono::steady_clock::now().time_since_epoch().count()))),
      eventReads_(std::chrono::nanoseconds(QUIET_READ_INTERVAL).count()) {}

std::unique_ptr<SdlRuntime> SdlRuntime::create(const ProgramOptions& options, std::string& error) {
    std::unique_ptr<SdlRuntime> runtime(new SdlRuntime(options));
    if (!runtime->open(error)) {
        return nullptr;
    }
    return runtime;
}

SdlRuntime* SdlRuntime::installed() {
    return hasRuntime() ? dynamic_cast<SdlRuntime*>(&runtime()) : nullptr;
}

bool SdlRuntime::startVideo() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        return false;
    }
#endif
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

bool SdlRuntime::open(std::string& error) {
    if (!options_.logFile.empty() && !log_.openFile(options_.logFile, error)) {
        return false;
    }

    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = sdlFailure("cannot start SDL");
        return false;
    }
    sdlStarted_ = true;
    if (!options_.headless && !startVideo()) {
        withoutDisplay_ = true;
        options_.headless = true;
        options_.frames = options_.frames.value_or(FRAMES_WITHOUT_DISPLAY);
    }
    const bool headless = options_.headless;
    clock_.emplace(headless);

    if (headless) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        window_ = SDL_CreateWindow(
            "Zibbo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
            options_.height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
        if (!window_) {
            error = sdlFailure("cannot open the window");
            return false;
        }
        shapeWindow();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!renderer_) {
        error = sdlFailure("cannot create the renderer");
        return false;
    }

    gpu_ = std::make_unique<SdlGpuDisplay>(
        renderer_, [this](std::function<void()> task) { queue_.push(std::move(task)); }, &workers_);

    int width = options_.width;
    int height = options_.height;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    stage_ = std::make_shared<Stage>(width, height, options_.frameRate);
    readDevice();
    fitWindow();

    if (options_.dataRoot.empty()) {
        options_.dataRoot = defaultDataRoot();
    }
    if (options_.trace) {
        log("zibbo: data root " + options_.dataRoot);
    }
    if (window_) {
        showWindowIcon();
    }
    connection_ = std::make_unique<SdlDisplayConnection>(window_);

    reader_.emplace(options_.dataRoot, queue_, FileReader::DEFAULT_CHUNK_SIZE, &workers_);

    const BackendContext context{options_, queue_, workers_,
                                 [this](std::string_view line) { log(line); }};
    audio_ = std::make_unique<SdlAudio>(context);
    storage_ = std::make_unique<SqliteStorage>(context, storageFile(options_));
    web_ = std::make_unique<SdlWeb>(context);
    dialogs_ = std::make_unique<SdlDialogs>(
        context, [this](const std::string& address) { return web_->openAddress(address); });
    network_ = std::make_unique<CurlNetwork>(context);
    touchPoints_ =
        std::make_unique<SdlTouchPoints>([this](TouchPhase phase, int id, double x, double y) {
            deliver([&] { stage_->deliverTouch(phase, id, x, y); });
        });
    clipboard_ = std::make_unique<SdlClipboard>(context);
    return true;
}

void SdlRuntime::shapeWindow() {
    // Where the system does not scale windows by the screen's density itself (a window unit is
    // a pixel), the window is enlarged to the density, within the screen's usable area.
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSizeInPixels(window_, &pixelWidth, &pixelHeight);
    const int display = SDL_GetWindowDisplayIndex(window_);
    float dpi = 0;
    SDL_Rect usable{};
    if (windowWidth > 0 && pixelWidth <= windowWidth &&
        SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 &&
        SDL_GetDisplayUsableBounds(display, &usable) == 0) {
        const double density = WindowFit::densityScale(dpi);
        const double room = std::min(static_cast<double>(usable.w) / windowWidth,
                                     static_cast<double>(usable.h) / windowHeight);
        const double scale = std::min(density, std::max(1.0, room));
        if (scale > 1) {
            SDL_SetWindowSize(window_, static_cast<int>(std::lround(windowWidth * scale)),
                              static_cast<int>(std::lround(windowHeight * scale)));
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                  SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        }
    }
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_SetWindowMinimumSize(window_, std::max(1, windowWidth / MINIMUM_WINDOW_DIVISOR),
                             std::max(1, windowHeight / MINIMUM_WINDOW_DIVISOR));
}

void SdlRuntime::showWindowIcon() {
    const std::string file = options_.dataRoot + "/" + WINDOW_ICON;
    if (SDL_Surface* icon = IMG_Load(file.c_str())) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    } else {
        log("zibbo: no window icon: " + std::string(SDL_GetError()));
    }
}

void SdlRuntime::fitWindow() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (width <= 0 || height <= 0 || (width == fittedWidth_ && height == fittedHeight_)) {
        return;
    }
    fittedWidth_ = width;
    fittedHeight_ = height;
    gpu_->setFit(WindowFit::of(stage_->stageWidth(), stage_->stageHeight(), width, height));
    redrawWanted_ = true;
}

void SdlRuntime::readDevice() {
    device_.screenWidth = stage_->stageWidth();
    device_.screenHeight = stage_->stageHeight();

    float dpi = 0;
    if (options_.dpi) {
        device_.dpi = *options_.dpi;
    } else if (window_ &&
               SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 &&
               dpi > 0) {
        device_.dpi = dpi;
    } else {
        device_.dpi = DEFAULT_DPI;
    }

    device_.language = options_.language.value_or(preferredLanguage().value_or("en"));
    device_.manufacturer = SDL_GetPlatform();
    SDL_version version;
    SDL_GetVersion(&version);
    device_.runtimeVersion = "SDL " + std::to_string(version.major) + "." +
                             std::to_string(version.minor) + "." + std::to_string(version.patch);
}

SdlRuntime::~SdlRuntime() {
    // Capabilities with workers stop before the queue and the log they hand results to.
    touchPoints_.reset();
    network_.reset();
    dialogs_.reset();
    web_.reset();
    storage_.reset();
    audio_.reset();
    reader_.reset();
    if (hasRuntime() && &runtime() == this) {
        setRuntime(nullptr);
    }
    gpu_.reset(); // its textures and decoder go before the renderer
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
    if (sdlStarted_) {
        SDL_Quit();
    }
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
Dialogs& SdlRuntime::dialogs() {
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

int SdlRuntime::run() {
    if (!headless()) {
        requestShortTimeSlices(FRAME_LOOP_SLICE);
    }
    FramePacer pacer(std::nano::den, ticksNow());
    while (!quit_) {
        if (headless()) {
            // Work asked during a frame (reads, decodes, whatever the capabilities run on their
            // workers) is answered before the next: headless runs repeat.
            handleEvents();
            workers_.waitIdle();
            runQueued();
        } else {
            waitUntilDue(pacer);
        }
        if (script_ && !quit_) {
            script_->beforeFrame(*this);
        }
        if (quit_) {
            break;
        }
        runFrame();
        if (options_.frames && frames_ >= *options_.frames) {
            quit();
        }
    }
    if (!options_.screenshotFile.empty()) {
        screenshot(options_.screenshotFile);
    }
    return screenshotFailed_ ? 1 : 0;
}

void SdlRuntime::waitUntilDue(FramePacer& pacer) {
    // Asleep on the task queue: what other threads hand over runs as it comes, and the window's
    // events are read once the frame is due, so every frame starts with what came before it and
    // a frame at rest costs one read of the window system instead of a wake-up for each event.
    while (!quit_) {
        runQueued();
        // Read at every turn: a delivery may have changed the rate.
        const double rate = stage_->frameRate();
        const std::uint64_t due = pacer.deadline(rate);
        const std::uint64_t now = ticksNow();
        if (now >= due) {
            handleEvents();
            pacer.frameStarted(now, rate);
            return;
        }
        const std::uint64_t wake = std::min<std::uint64_t>(
            due, now + std::chrono::nanoseconds(EVENT_READ_INTERVAL).count());
        if (!queue_.waitUntil(steadyTime(wake)) && wake < due) {
            handleEvents();
        }
    }
}

void SdlRuntime::handleEvents() {
    if (eventReads_.shouldRead(connectionUsed_, connection_->mayHoldEvents(), ticksNow())) {
        SDL_PumpEvents();
    }
    connectionUsed_ = false;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        connectionUsed_ = true;
        handleEvent(event);
    }
}

void SdlRuntime::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        quit();
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        deliver([&] { gpu_->handleRenderReset(event.type == SDL_RENDER_DEVICE_RESET); });
        redrawWanted_ = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        setActive(false);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        setActive(true);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit();
            break;
        // A desktop window that merely loses the focus stays visible and keeps running; only
        // a window out of sight counts as the application in the background. The window's
        // state is asked again because some systems hide and show a window while it is being
        // made: a hide that is already over when its event is read is no pause.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) {
                setActive(false);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            setActive(true);
            redrawWanted_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            redrawWanted_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            fitWindow();
            redrawWanted_ = true;
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
        // A held key repeats nothing: its press is one action, as a touch is.
        if (event.key.repeat == 0) {
            key(keyChordName(event.key.keysym.sym, event.key.keysym.mod));
        }
        break;
    default:
        handlePointerEvent(event);
        break;
    }
}

WindowFit::Point SdlRuntime::stagePoint(double fractionX, double fractionY) const {
    int width = stage_->stageWidth();
    int height = stage_->stageHeight();
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return gpu_->fit().toStage({fractionX * width, fractionY * height});
}

void SdlRuntime::handlePointerEvent(const SDL_Event& event) {
    // Mouse positions are in window units.
    auto mouse = [this](std::string_view type, int x, int y) {
        int windowWidth = stage_->stageWidth();
        int windowHeight = stage_->stageHeight();
        if (window_) {
            SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
        }
        const WindowFit::Point point =
            stagePoint(static_cast<double>(x) / windowWidth, static_cast<double>(y) / windowHeight);
        deliverPointer(type, point.x, point.y);
    };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches also arrive as mouse events; the finger events stand for them.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            mouse(event.type == SDL_MOUSEBUTTONDOWN ? "mouseDown" : "mouseUp", event.button.x,
                  event.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            mouse("mouseMove", event.motion.x, event.motion.y);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // Finger positions are fractions of the window.
        handleFinger(event.tfinger, stagePoint(event.tfinger.x, event.tfinger.y));
        break;
    default:
        break;
    }
}

void SdlRuntime::handleFinger(const SDL_TouchFingerEvent& touch, WindowFit::Point point) {
    touchPoints_->handle(touch, point.x, point.y);
    // The first finger down also acts as the pointer, until it lifts.
    std::string_view pointer;
    if (touch.type == SDL_FINGERDOWN) {
        if (touch.touchId != SDL_MOUSE_TOUCHID && !finger_) {
            finger_ = touch.fingerId;
            pointer = "mouseDown";
        }
    } else if (finger_ == touch.fingerId) {
        pointer = touch.type == SDL_FINGERUP ? "mouseUp" : "mouseMove";
        if (touch.type == SDL_FINGERUP) {
            finger_.reset();
        }
    }
    if (!pointer.empty()) {
        deliverPointer(pointer, point.x, point.y);
    }
}

void SdlRuntime::finger(TouchPhase phase, int finger, double x, double y) {
    // The script's own touch screen: any id but the mouse's.
    constexpr SDL_TouchID SCRIPT_TOUCH_SCREEN = 1;
    SDL_TouchFingerEvent touch{};
    touch.type = phase == TouchPhase::Begin  ? SDL_FINGERDOWN
                 : phase == TouchPhase::Move ? SDL_FINGERMOTION
                                             : SDL_FINGERUP;
    touch.touchId = SCRIPT_TOUCH_SCREEN;
    touch.fingerId = finger;
    handleFinger(touch, {x, y});
}

void SdlRuntime::deliverPointer(std::string_view type, double x, double y) {
    deliver([&] { stage_->deliverPointer(type, x, y); });
}

void SdlRuntime::key(const std::string& name) {
    if (window_ && name == "f11") {
        setFullScreen(!fullScreen());
    } else if (window_ && name == "escape" && fullScreen()) {
        setFullScreen(false);
    }
    deliver([&] { stage_->deliverKey(name); });
}

bool SdlRuntime::fullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlRuntime::setFullScreen(bool fullScreen) {
    if (window_ &&
        SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log(sdlFailure(fullScreen ? "cannot go full screen" : "cannot leave the full screen"));
    }
}

void SdlRuntime::setActive(bool active) {
    if (active == active_) {
        return;
    }
    active_ = active;
    deliver([&] { stage_->deliverActivation(active); });
}

void SdlRuntime::runQueued() {
    for (TaskQueue::Task& task : queue_.takeAll()) {
        connectionUsed_ = true;
        deliver(task);
    }
}

void SdlRuntime::runFrame() {
    clock_->advance(1000.0 / stage_->frameRate());
    audio_->advance(clock_->now());
    // The window's size is read again at every frame: a change does not always come with its
    // event (leaving full screen without a window manager, for one).
    if (window_) {
        fitWindow();
    }
    deliver([this] { stage_->deliverFrame(); });
    const bool drew = drawFrame(redrawWanted_);
    redrawWanted_ = false;
    if (window_ && drew) {
        SDL_RenderPresent(renderer_);
        connectionUsed_ = true;
    }
    dialogs_->endOfFrame();
    ++frames_;
}

void SdlRuntime::answer(int index) {
    dialogs_->answer(index);
}

void SdlRuntime::setNetworkAvailable(bool available) {
    network_->setInjectedAvailability(available);
}

bool SdlRuntime::drawFrame(bool force) {
    if (!screen_.hasDrawCall()) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(renderer_);
        return true;
    }
    bool drew = false;
    deliver([&] { drew = screen_.draw(force); });
    return drew;
}

void SdlRuntime::screenshot(const std::string& file) {
    // After a present the window's buffer holds nothing reliable: draw the frame again.
    if (window_) {
        drawFrame(true);
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    const bool saved = shot &&
                       SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                            shot->pixels, shot->pitch) == 0 &&
                       IMG_SavePNG(shot, file.c_str()) == 0;
    if (!saved) {
        log("zibbo: cannot write the screenshot '" + file + "': " + SDL_GetError());
        screenshotFailed_ = true;
    }
    SDL_FreeSurface(shot);
}

} // namespace platform
