/*
 * Checks who hears the input delivered to a stage, and in what order. Pointer input goes to the
 * typed pointer listeners and then to the listeners of the named event, while a key goes to the
 * capture, if one is set, instead of the key listeners. The tests also change listeners and
 * captures from inside a delivery.
 */
#include "platform/Stage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using display::PointerAction;

// Gives a short text such as "press 10,20"; the coordinates are cut to whole numbers.
std::string describe(const display::PointerInput& input) {
    const char* action = input.action == PointerAction::Press  ? "press"
                         : input.action == PointerAction::Move ? "move"
                                                               : "release";
    return std::string(action) + " " + std::to_string(int(input.position.x)) + "," +
           std::to_string(int(input.position.y));
}

class StageTest : public testing::Test {
protected:
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(200, 100, 60);
    std::vector<std::string> heard;
};

TEST_F(StageTest, PointerListenersHearTypedInputBeforeTheEventsListeners) {
    // These listeners are added before the pointer listener, so the expected order cannot come
    // from the order of registration.
    for (const char* type : {"mouseDown", "mouseMove", "mouseUp"}) {
        stage->addListener(type, [this](const DynValue& event) {
            heard.push_back("event " + event.get("type").text());
        });
    }
    stage->addPointerListener(
        [this](const display::PointerInput& input) { heard.push_back(describe(input)); });
    stage->deliverPointer("mouseDown", 10, 20);
    stage->deliverPointer("mouseMove", 30, 40);
    stage->deliverPointer("mouseUp", 50, 60);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"press 10,20", "event mouseDown", "move 30,40",
                                        "event mouseMove", "release 50,60", "event mouseUp"}));
}

TEST_F(StageTest, APointerListenerRemovedDuringADeliveryIsNotCalledAfterIt) {
    // Declared ahead of the first listener, which captures it by reference and reads it only
    // during the delivery, when it holds the real id.
    platform::Stage::ListenerId second = 0;
    stage->addPointerListener([&](const display::PointerInput&) {
        heard.push_back("first");
        stage->removePointerListener(second);
        // Added now, it first hears the next input.
        stage->addPointerListener([&](const display::PointerInput&) { heard.push_back("late"); });
    });
    second =
        stage->addPointerListener([&](const display::PointerInput&) { heard.push_back("second"); });
    stage->deliverPointer("mouseDown", 0, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}

} // namespace

TEST(StageKeyCaptureTest, ACaptureTakesEveryKeyFromTheListenersUntilItEnds) {
    platform::Stage stage(200, 100, 60);
    std::vector<std::string> heard;
    stage.addListener("keyDown",
                      [&](const DynValue& event) { heard.push_back(event.get("key").text()); });
    stage.deliverKey("space");
    stage.setKeyCapture([&](std::string_view key) {
        heard.push_back("captured " + std::string(key));
        // An empty function ends the capture. The "escape" being delivered still does not reach
        // the listener, but the "1" after it does.
        stage.setKeyCapture({}); // a capture may end itself while it hears its key
    });
    EXPECT_TRUE(stage.capturesKeys());
    stage.deliverKey("escape");
    EXPECT_FALSE(stage.capturesKeys());
    stage.deliverKey("1");
    EXPECT_EQ(heard, (std::vector<std::string>{"space", "captured escape", "1"}));
}
