/*
 * Runs the whole application inside a test, one controlled frame at a time. A test starts it with
 * start() or bootToScreen(); frame() then answers the reads, sounds and decoded pictures that are
 * waiting, and steps the runtime once. Taps and sound counts go through that same runtime, while
 * the questions about the splash, the reels and the first layer read the application's static
 * state. stop() clears that state but keeps the runtime, so one test can launch several times.
 */
#include "integration/ApplicationFixture.h"

#include "Main.h"
#include "appDef_ZZZ/ZZZView.h"
#include "appRun_ZZZ/ZZZScene.h"
#include "display/Sprite.h"
#include "plug/element/PlaStandardElement.h"
#include "root/Core.h"
#include "root/gpu/PlaSpriteStr.h"
#include "root/object/PlaLayer.h"
#include "vexa/lumo/core/LuEvent.h"

#include <algorithm>
#include <unistd.h>

namespace {

// A path counts by its folder, by a part of its name or by its ending:
// "ZZZ/data/texts/fr/text.xml" and "ZZZ/data/list.xml" match, "ZZZ/data/font.xml" does not.
bool isListFile(const std::string& path) {
    return path.find("/texts/") != std::string::npos ||
           path.find("list.xml") != std::string::npos || path.ends_with(".fnt");
}

} // namespace

platform::DeviceInfo ApplicationFixture::inLanguage(const std::string& language) {
    platform::DeviceInfo device;
    device.language = language;
    return device;
}

ApplicationFixture::ApplicationFixture(platform::DeviceInfo deviceInfo)
    : device(std::move(deviceInfo)), runtime(device) {
    std::string error;
    display = platform::SdlOffscreenDisplay::create(device.screenWidth, device.screenHeight, error);
    EXPECT_TRUE(display) << error;
    if (display) {
        runtime.setGpuDisplay(&display->gpu());
    }
    runtime.setDataRoot(ZIBBO_ASSETS_DIR);
}

ApplicationFixture::~ApplicationFixture() {
    stop();
    // The display is declared after the runtime and so destroyed before it; the runtime has to let
    // go of its GPU first.
    runtime.setGpuDisplay(nullptr);
    if (!copy_.empty()) {
        std::filesystem::remove_all(copy_);
    }
}

std::filesystem::path ApplicationFixture::useCopyOfDataRoot() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    copy_ = std::filesystem::path(testing::TempDir()) /
            ("zibbo_" + std::string(test->test_suite_name()) + "_" + test->name() + "_" +
             std::to_string(getpid()));
    // The copy throws on a file that already exists, as it would in a folder left by an earlier
    // process with the same id.
    std::filesystem::remove_all(copy_);
    std::filesystem::copy(ZIBBO_ASSETS_DIR, copy_, std::filesystem::copy_options::recursive);
    runtime.setDataRoot(copy_.string());
    return copy_;
}

void ApplicationFixture::start() {
    application = Main::launch();
}

void ApplicationFixture::stop() {
    if (application) {
        application.reset();
        Core::reset();
    }
    runtime.storage().relaunch();
}

bool ApplicationFixture::releaseOne(Order order) {
    const std::vector<std::string> pending = runtime.pendingReads();
    if (pending.empty()) {
        return false;
    }
    std::string chosen = order == Order::NewestFirst ? pending.back() : pending.front();
    if (order == Order::ListsLast) {
        // Takes the oldest read that is no list file: of list.xml and title.png it gives
        // title.png, and list.xml once it waits alone.
        auto other = std::find_if(pending.begin(), pending.end(),
                                  [](const std::string& path) { return !isListFile(path); });
        chosen = other != pending.end() ? *other : pending.front();
    }
    return runtime.releaseRead(chosen);
}

void ApplicationFixture::frame(Order order, const std::function<void()>& check) {
    // The pending reads are asked for anew at each turn, so a read set off by an answer is itself
    // answered in this same frame.
    while (releaseOne(order)) {
        if (check) {
            check();
        }
    }
    runtime.audio().releaseAllLoads();
    display->deliverDecoded();
    if (check) {
        check();
    }
    runtime.stepFrame();
    if (check) {
        check();
    }
}

int ApplicationFixture::bootToScreen(Order order, int limit, const std::function<void()>& check) {
    start();
    for (int count = 1; count <= limit; ++count) {
        frame(order, check);
        // Both conditions are needed: before the splash exists splashShows() is false as well, and
        // the layer tells that moment from the real end.
        if (ZZZView::initLayer() && !splashShows()) {
            return count;
        }
    }
    return -1;
}

void ApplicationFixture::frames(int count) {
    for (int index = 0; index < count; ++index) {
        frame();
    }
}

void ApplicationFixture::tap(double x, double y) {
    runtime.press(x, y);
    runtime.release(x, y);
}

void ApplicationFixture::tapOn(const display::DisplayObject& element) {
    const display::Rectangle bounds = element.getBounds(nullptr);
    tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
}

int ApplicationFixture::plays(std::string_view sound) {
    // The slash and the ending make the name match whole: "roll" looks for "/roll.mp3" and so does
    // not count "/rollMedia.mp3".
    const std::string file = "/" + std::string(sound) + ".mp3";
    const std::vector<std::string>& events = runtime.audio().events();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& event) {
        return event.starts_with("play ") && event.find(file) != std::string::npos;
    }));
}

bool ApplicationFixture::rolling(ZZZCombination::Slot slot) {
    return ZZZScene::isReelTurning(slot);
}

bool ApplicationFixture::splashShows() {
    const std::shared_ptr<PlaSpriteStr>& image = PlaStandardElement::splashImage();
    return image && image->numChildren() > 0;
}

std::shared_ptr<display::Sprite> ApplicationFixture::layerRoot() {
    return ZZZView::initLayer() ? ZZZView::initLayer()->target().as<display::Sprite>() : nullptr;
}
