#pragma once

#include "Main.h"
#include "platform/sdl/SdlOffscreenDisplay.h"
#include "support/TestRuntime.h"

#include <memory>
#include <string>
#include <vector>

// The application's start on its real data, headless, as the start's benchmarks and its floor
// program see it. Run from the repository's root: the data root is "assets".
namespace startup {

inline constexpr const char* DATA_ROOT = "assets";

// The splash is gone and the screen's layer is in: the screen has arrived.
bool arrived();

// The application on an off-screen surface, every read answered before the next frame as a
// headless run does.
struct Application {
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Every read answered in the order asked, those asked meanwhile too, then the sounds, as
    // the test runtime's releaseAllReads does; each path noted. Then one frame.
    void frame();
    // Frames to the first frame drawn with the screen arrived; false when it never came.
    bool toScreen();

    TestRuntime runtime;
    std::unique_ptr<platform::SdlOffscreenDisplay> display;
    std::shared_ptr<Main> main;
    // The files read and the sounds loaded so far, in that order, under the data root.
    std::vector<std::string> read;
};

// A file one start reads; a picture decoded on its first use is read by the start but not decoded.
struct StartFile {
    std::string path;
    bool decoded = true;
};

// The files one start of the application reads, under the data root, the pictures first, the
// largest first: the order that decodes them soonest. Empty when the screen never arrived.
std::vector<StartFile> filesOfAStart();

} // namespace startup
