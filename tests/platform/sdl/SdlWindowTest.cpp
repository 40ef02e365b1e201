#include "platform/sdl/SdlWindow.h"

#include "platform/sdl/SdlWindowManager.h"
#include "support/EnvironmentScope.h"
#include "support/VirtualDisplay.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// Last: the X headers define macros (None, Bool) that the others use as names.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using platform::SdlWindow;

// SDL's video for the life of a test, on the driver the environment names.
class VideoScope {
public:
    VideoScope() : started_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~VideoScope() {
        if (started_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    bool started() const { return started_; }

private:
    bool started_;
};

struct Placement {
    int x, y, width, height;
    bool operator==(const Placement&) const = default;
};

Placement placement(const SdlWindow& window) {
    Placement place{};
    SDL_GetWindowPosition(window.handle(), &place.x, &place.y);
    SDL_GetWindowSize(window.handle(), &place.width, &place.height);
    return place;
}

std::ostream& operator<<(std::ostream& out, const Placement& place) {
    return out << place.width << "x" << place.height << "+" << place.x << "+" << place.y;
}

// Lets the X server and SDL settle what was asked of them.
void settle() {
    for (int turn = 0; turn < 10; ++turn) {
        SDL_PumpEvents();
        SDL_Delay(10);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

struct X11Window {
    Display* display = nullptr;
    Window window = 0;
};

X11Window x11Of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return {};
    }
    return {info.info.x11.display, info.info.x11.window};
}

class SdlWindowTest : public testing::Test {
protected:
    std::unique_ptr<SdlWindow> open(int width, int height, std::optional<double> dpi = {}) {
        std::string error;
        std::unique_ptr<SdlWindow> window = SdlWindow::open(
            width, height, dpi, [this](std::string_view line) { log_.emplace_back(line); }, error);
        EXPECT_NE(window, nullptr) << error;
        return window;
    }

    std::vector<std::string> log_;
};

// On an X server of its own, with one screen of 1920 x 1080 and no window manager.
class SdlWindowOnXTest : public SdlWindowTest {
#if defined(__SANITIZE_ADDRESS__)
    // The X, D-Bus and OpenGL libraries keep memory to the end that the leak checker would
    // count; the window's own code is checked on the dummy driver.
    __lsan::ScopedDisabler systemLibraries_;
#endif

protected:
    void SetUp() override {
        display_.emplace(1920, 1080);
        if (!display_->available()) {
            GTEST_SKIP() << display_->failure();
        }
        video_.emplace();
        ASSERT_TRUE(video_->started()) << SDL_GetError();
    }
    void TearDown() override {
        video_.reset();
        display_.reset();
    }

private:
    std::optional<VirtualDisplay> display_;
    std::optional<VideoScope> video_;
};

// SDL's dummy driver has one screen of 1024 x 768, where a window unit is a pixel.
TEST_F(SdlWindowTest, TheDensityGivenEnlargesTheWindowWithinItsScreen) {
    const EnvironmentScope dummy("SDL_VIDEODRIVER", "dummy");
    const VideoScope video;
    ASSERT_TRUE(video.started()) << SDL_GetError();
    struct Case {
        double dpi;
        int width, height;
    };
    for (const Case& expected : {Case{96, 640, 400}, Case{144, 960, 600},
                                 // Twice the size would not fit: the screen's width limits it.
                                 Case{192, 1024, 640}}) {
        std::unique_ptr<SdlWindow> window = open(640, 400, expected.dpi);
        ASSERT_NE(window, nullptr);
        int width = 0;
        int height = 0;
        window->size(width, height);
        EXPECT_EQ(width, expected.width) << expected.dpi;
        EXPECT_EQ(height, expected.height) << expected.dpi;
        int smallestWidth = 0;
        int smallestHeight = 0;
        SDL_GetWindowMinimumSize(window->handle(), &smallestWidth, &smallestHeight);
        EXPECT_EQ(smallestWidth, expected.width / 4) << expected.dpi;
        EXPECT_EQ(smallestHeight, expected.height / 4) << expected.dpi;
    }
}

// On an X server, the accelerated renderer makes the window again to draw with OpenGL.
TEST_F(SdlWindowOnXTest, OnAnXServerTheSmallestSizeOutlivesTheRenderer) {
    std::unique_ptr<SdlWindow> window = open(1280, 800);
    ASSERT_NE(window, nullptr);
    const X11Window x11 = x11Of(window->handle());
    ASSERT_NE(x11.display, nullptr);
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_NE(XGetWMNormalHints(x11.display, x11.window, &hints, &supplied), 0);
    EXPECT_NE(hints.flags & PMinSize, 0);
    EXPECT_EQ(hints.min_width, 320);
    EXPECT_EQ(hints.min_height, 200);
}

TEST_F(SdlWindowOnXTest, WithoutAWindowManagerTheWindowCoversItsScreenItselfUntilEscape) {
    std::unique_ptr<SdlWindow> window = open(1280, 800);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(platform::hasWindowManager(window->handle()));
    settle();
    const Placement first = placement(*window);
    EXPECT_EQ(first, (Placement{320, 140, 1280, 800}));

    window->handleKey("f11");
    settle();
    EXPECT_TRUE(window->fullScreen());
    EXPECT_EQ(placement(*window), (Placement{0, 0, 1920, 1080}));
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(window->renderer(), &outputWidth, &outputHeight);
    EXPECT_EQ(outputWidth, 1920) << "the picture is drawn for the window as it is";
    EXPECT_EQ(outputHeight, 1080);

    window->handleKey("escape");
    settle();
    EXPECT_FALSE(window->fullScreen());
    EXPECT_EQ(placement(*window), first);
    window->handleKey("escape");
    window->handleKey("f11");
    window->handleKey("f11");
    settle();
    EXPECT_EQ(placement(*window), first);
    EXPECT_TRUE(log_.empty()) << log_.front();
}

// A window manager names a window of its own on the root window, and that window names itself.
TEST_F(SdlWindowOnXTest, AWindowManagerIsKnownByTheWindowItNamesOnTheRoot) {
    std::unique_ptr<SdlWindow> window = open(320, 200);
    ASSERT_NE(window, nullptr);
    SDL_Window* other = SDL_CreateWindow("manager", 0, 0, 10, 10, SDL_WINDOW_HIDDEN);
    ASSERT_NE(other, nullptr);
    const X11Window manager = x11Of(other);
    Display* x = manager.display;
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    const auto name = [&](Window on, Window named) {
        XChangeProperty(x, on, check, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&named), 1);
        XSync(x, False);
    };
    EXPECT_FALSE(platform::hasWindowManager(window->handle())) << "nothing named yet";
    name(DefaultRootWindow(x), manager.window);
    EXPECT_FALSE(platform::hasWindowManager(window->handle())) << "named by the root only";
    name(manager.window, manager.window);
    EXPECT_TRUE(platform::hasWindowManager(window->handle()));
    // A manager that has gone leaves its name behind on the root.
    SDL_DestroyWindow(other);
    SDL_PumpEvents();
    EXPECT_FALSE(platform::hasWindowManager(window->handle()));
}

} // namespace
