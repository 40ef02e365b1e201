#pragma once

#include "display/GpuDisplay.h"
#include "platform/Audio.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Network.h"
#include "platform/Stage.h"
#include "platform/Storage.h"
#include "platform/TouchPoints.h"
#include "platform/Web.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// What the device tells about itself.
struct DeviceInfo {
    int screenWidth = 1280; // full screen, in pixels
    int screenHeight = 800;
    double dpi = 96;
    std::string language = "en"; // two-letter code
    std::string manufacturer;
    std::string runtimeVersion;
};

// The calls that receive the outcome of an asynchronous file read, always on the main thread
// and never inside the call that asked.
struct FileReadCalls {
    std::function<void(std::size_t bytesLoaded, std::size_t bytesTotal)> progress;
    std::function<void(std::string contents)> complete;
    std::function<void(std::string message)> error;
};

// The one interface through which the framework reaches the outside world. The real backend
// lives in platform/sdl; the test runtime in tests/support implements it deterministically.
// Each capability is an interface of its own, handed out by one accessor; the runtimes only
// own their parts.
class Runtime {
public:
    virtual ~Runtime() = default;

    // The stage, created with the runtime; its listeners hear frames, pointer events and
    // activation changes.
    virtual const std::shared_ptr<Stage>& stage() = 0;
    virtual const DeviceInfo& device() const = 0;

    // Reads a file as text, relative to the data root unless absolute.
    virtual void readTextFile(const std::string& path, FileReadCalls calls) = 0;

    // Milliseconds since the runtime started (virtual in headless and test runs).
    virtual double now() const = 0;
    // Uniform in [0, 1).
    virtual double random() = 0;
    // One line to the debug log.
    virtual void log(std::string_view line) = 0;

    // Runs `task` on the main thread as a delivery of its own, after the current one.
    virtual void post(std::function<void()> task) = 0;

    // The display's drawing, called once after each frame event's delivery. It draws the whole
    // picture and answers true, or answers false when the picture on screen is still right: the
    // runtime then leaves it as it is (no clear, no present). `force` asks for a new picture
    // whatever changed (a window's buffer is undefined after a present). Without a call, the
    // screen is cleared to black.
    virtual void setDrawCall(std::function<bool(bool force)> draw) = 0;

    // The drawing backend of the display framework.
    virtual display::GpuDisplay& gpuDisplay() = 0;
    virtual Audio& audio() = 0;
    virtual Storage& storage() = 0;
    // Native alerts and the rating prompt.
    virtual Dialogs& dialogs() = 0;
    // Network monitor and downloads.
    virtual Network& network() = 0;
    // Opening addresses and social sharing.
    virtual Web& web() = 0;
    // Raw multi-touch.
    virtual TouchPoints& touchPoints() = 0;
    virtual Clipboard& clipboard() = 0;

protected:
    // Runs one delivery; a failure escaping it is written to the debug log and the loop goes on.
    void deliver(const std::function<void()>& delivery);
};

// The runtime the framework talks to; installed by main() or by a test fixture.
Runtime& runtime();
bool hasRuntime();
void setRuntime(Runtime* runtime);

} // namespace platform
