#pragma once

#include "appRun_ZZZ/ZZZCombination.h"
#include "platform/sdl/SdlOffscreenDisplay.h"
#include "support/TestRuntime.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

class Main;
namespace display {
class DisplayObject;
class Sprite;
} // namespace display

// Boots the whole application from its entry object on the real data root, drawing on an
// off-screen surface of the screen's size, with the file reads released in a chosen order.
class ApplicationFixture : public testing::Test {
public:
    // How the pending reads are answered: in the order asked, the newest first, or the
    // language files, the word lists and the font descriptions only once nothing else waits.
    enum class Order { AsAsked, NewestFirst, ListsLast };

protected:
    explicit ApplicationFixture(platform::DeviceInfo device = {});
    ~ApplicationFixture() override;

    // The default device, set to a language.
    static platform::DeviceInfo inLanguage(const std::string& language);

    // Starts the application (again, after stop(), on the same storage).
    void start();
    // Forgets everything the run made, as at the program's exit; the storage's device stays,
    // and the next start reads it again.
    void stop();

    // Answers one pending read chosen by `order`; false when none is pending.
    bool releaseOne(Order order);
    // One frame: the pending reads answered one by one (with `check` after each), the sounds
    // loaded, the decoded pictures delivered, then the frame.
    void frame(Order order = Order::AsAsked, const std::function<void()>& check = {});
    // Frames until the first layer has arrived and the splash is gone; the frames it took, or
    // -1 after `limit` frames.
    int bootToScreen(Order order = Order::AsAsked, int limit = 400,
                     const std::function<void()>& check = {});
    void frames(int count);
    // A press and a release at a point of the logical screen.
    void tap(double x, double y);
    // Taps the middle of an element of the screen.
    void tapOn(const display::DisplayObject& element);

    // Reads from now on answered from a copy of the real data root, of this test and this
    // process alone, which the test may change; removed with the fixture. Gives its folder.
    std::filesystem::path useCopyOfDataRoot();

    // How often the sound of that name was played.
    int plays(std::string_view sound);
    // Whether the transition of that name runs on some element of the screen.
    static bool rolling(ZZZCombination::Slot slot);

    // Whether the splash shows: its picture is still in its container.
    static bool splashShows();
    // The root container of the first layer, once it exists.
    static std::shared_ptr<display::Sprite> layerRoot();

    platform::DeviceInfo device;
    TestRuntime runtime;
    std::unique_ptr<platform::SdlOffscreenDisplay> display;
    std::shared_ptr<Main> application;

private:
    std::filesystem::path copy_;
};
