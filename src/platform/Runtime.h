#pragma once

#include "display/GpuDisplay.h"
#include "platform/Audio.h"
#include "platform/Background.h"
#include "platform/Cards.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/DebugLog.h"
#include "platform/DeviceInfo.h"
#include "platform/Files.h"
#include "platform/MainThread.h"
#include "platform/Network.h"
#include "platform/RandomSource.h"
#include "platform/RuntimeDisplayHost.h"
#include "platform/Screen.h"
#include "platform/ShownDialogs.h"
#include "platform/Stage.h"
#include "platform/Storage.h"
#include "platform/TouchPoints.h"
#include "platform/Web.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// The one interface through which the framework reaches the outside world. The real backend
// lives in platform/sdl; the test runtime in tests/support implements it deterministically.
// Each capability is an interface of its own, handed out by one accessor; the runtimes only
// own their parts.
class Runtime {
public:
    Runtime() = default;
    virtual ~Runtime() = default;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The stage, created with the runtime; its listeners hear frames, pointer events and
    // activation changes.
    virtual const std::shared_ptr<Stage>& stage() = 0;
    virtual const DeviceInfo& device() const = 0;
    // Files under the data root, as text or as bytes.
    virtual Files& files() = 0;
    virtual Clock& clock() = 0;
    virtual RandomSource& randomSource() = 0;
    virtual DebugLog& debugLog() = 0;
    virtual MainThread& mainThread() = 0;
    // The picture presented after each frame.
    virtual Screen& screen() = 0;
    // Work run away from the main thread.
    virtual Background& background() = 0;

    // The drawing backend of the display framework.
    virtual display::GpuDisplay& gpuDisplay() = 0;
    virtual Audio& audio() = 0;
    virtual Storage& storage() = 0;
    // The dialogs drawn in the window: what is shown, and the answers of a run script.
    virtual ShownDialogs& dialogs() = 0;
    // Network monitor and downloads.
    virtual Network& network() = 0;
    // Opening addresses in the browser.
    virtual Web& web() = 0;
    // Raw multi-touch.
    virtual TouchPoints& touchPoints() = 0;
    virtual Clipboard& clipboard() = 0;
    // Pictures of the combination kept as files.
    virtual Cards& cards() = 0;
    // The folder of the user's own word lists; "" for none.
    virtual const std::string& listsFolder() const = 0;

    // What the display framework is made with: this runtime's parts, seen from the display.
    display::DisplayHost& displayHost() { return displayHost_; }

protected:
    // Runs one delivery; a failure escaping it is written to the debug log and the loop goes on.
    void deliver(const std::function<void()>& delivery);

private:
    RuntimeDisplayHost displayHost_{*this};
};

// The runtime the framework talks to; installed by main() or by a test fixture.
Runtime& runtime();
bool hasRuntime();
void setRuntime(Runtime* runtime);

} // namespace platform
