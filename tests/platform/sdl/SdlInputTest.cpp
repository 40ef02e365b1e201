/*
 * Feeds hand-made SDL events to the input and compares what the stage hears, as lines such as
 * "mouseDown 100,25". Every delivery passes through a function that counts it and runs it at once,
 * so the results can be read straight after handle(). Touch points go to a callback of their own,
 * which writes into the same list and so shows their order among the pointer events.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/sdl/SdlTouchPoints.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::SdlInput;
using platform::TouchPhase;

// Events handed to the input of a headless stage of 200 x 100, shown in the middle half of its
// output's width; what the stage hears, and how many deliveries that took.
class SdlInputTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* type : {"mouseDown", "mouseUp", "mouseMove", "keyDown", "activate",
                                 "deactivate", "touchBegin"}) {
            // The type is captured as a pointer, which is fine because it points to a string
            // literal. Position and key are added only if the event has them, so an activation is
            // its bare name.
            stage_.addListener(type, [this, type](const DynValue& event) {
                std::string line = type;
                if (event.objectRef()->hasProperty("stageX")) {
                    line += " " + event.get("stageX").text() + "," + event.get("stageY").text();
                }
                if (event.objectRef()->hasProperty("key")) {
                    line += " " + event.get("key").text();
                }
                heard_.push_back(line);
            });
        }
    }

    static SDL_Event mouseButton(Uint32 type, Uint8 button, Uint32 which, int x, int y) {
        // Zeroed first, so that a field the test does not set has a known value: the motion event
        // below, for instance, has 0 as its mouse.
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event keyDown(SDL_Keycode key, Uint8 repeat) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        return event;
    }
    static SDL_Event ofType(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        return event;
    }

    // The order of these members matters: input_ is built from the stage and the touch points and
    // so comes after both.
    platform::Stage stage_{200, 100, 60};
    std::vector<std::string> heard_;
    int deliveries_ = 0;
    platform::SdlTouchPoints touchPoints_{
        [this](TouchPhase, int, double, double) { heard_.push_back("touch point"); }};
    SdlInput input_{{stage_,
                     [this](const std::function<void()>& delivery) {
                         ++deliveries_;
                         delivery();
                     },
                     touchPoints_, nullptr,
                     [](double x, double y) {
                         // Takes fractions of the output. The stage's 200 units fill the middle
                         // half of the width, so the whole width is 400 units and the stage starts
                         // 100 units in: 0.25 gives 0, 0.5 gives 100, and 1 gives 300, right of
                         // the stage.
                         return platform::WindowFit::Point{x * 400 - 100, y * 100};
                     }}};
};

TEST_F(SdlInputTest, TheLeftButtonOfTheMouseIsThePointerMappedThroughTheOutput) {
    input_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 50, 25));
    input_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 60, 30));
    // SDL makes up mouse events for touches and marks them with this id. They are left out, as the
    // finger events already tell of the same touch.
    input_.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID, 70, 35));
    SDL_Event motion = ofType(SDL_MOUSEMOTION);
    // 100 of 200 is the fraction 0.5, which maps to 0.5 x 400 - 100 = 100. In the same way the
    // press at 50 arrives as 0 and the release at 200 as 300.
    motion.motion.x = 100;
    motion.motion.y = 50;
    input_.handle(motion);
    input_.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 200, 100));
    // Without a window, mouse positions are in stage units, fractions of the stage's size.
    EXPECT_EQ(heard_,
              (std::vector<std::string>{"mouseDown 0,25", "mouseMove 100,50", "mouseUp 300,100"}));
    // The right button and the made-up event cause no delivery at all, not just an unheard one.
    EXPECT_EQ(deliveries_, 3);
}

TEST_F(SdlInputTest, TheActivationIsDeliveredOnlyWhenItChanges) {
    // The input starts out active, so this changes nothing. The same holds for setActive(false)
    // after the move to the background and for the second return to the foreground.
    input_.setActive(true);
    input_.handle(ofType(SDL_APP_WILLENTERBACKGROUND));
    input_.setActive(false);
    input_.handle(ofType(SDL_APP_DIDENTERFOREGROUND));
    input_.handle(ofType(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_EQ(heard_, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST_F(SdlInputTest, AKeyIsOnePressWhateverItsRepeats) {
    input_.handle(keyDown(SDLK_SPACE, 0));
    input_.handle(keyDown(SDLK_SPACE, 1));
    input_.handle(keyDown(SDLK_SPACE, 2));
    input_.key("f11"); // no window to put on the full screen: the stage still hears it
    EXPECT_EQ(heard_, (std::vector<std::string>{"keyDown space", "keyDown f11"}));
}

TEST_F(SdlInputTest, AFingerIsMappedThroughTheOutputAndTheFirstDownIsThePointer) {
    touchPoints_.setEnabled(true);
    SDL_Event down = ofType(SDL_FINGERDOWN);
    down.tfinger.touchId = 3;
    down.tfinger.fingerId = 10;
    // Both fractions are exact as floats, so the mapped position is exactly 100,25 and can be
    // compared as text.
    down.tfinger.x = 0.5f;
    down.tfinger.y = 0.25f;
    input_.handle(down);
    // A second finger while the first is down: it is reported as a touch point but presses no
    // pointer.
    down.tfinger.fingerId = 11;
    input_.handle(down);
    EXPECT_EQ(heard_, (std::vector<std::string>{"touch point", "mouseDown 100,25", "touch point"}));
}

} // namespace
