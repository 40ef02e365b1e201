/*
 * Feeds hand-made SDL finger events to SdlTouchPoints and compares what its callback reports with
 * lines of text. An event goes from finger() through handle() into the points, and the callback
 * turns phase, id and position into an entry of `heard`, which keeps the order of the reports.
 * Reporting is off at first, so a test has to call setEnabled(true) before it can expect an entry.
 */
#include "platform/sdl/SdlTouchPoints.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <string>
#include <vector>

using platform::SdlTouchPoints;
using platform::TouchPhase;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr SDL_TouchID SCREEN = 7;
constexpr SDL_TouchID TABLET = 8;

// The braces zero the other fields, the event's own position among them: the position travels
// beside the event, as separate arguments of handle().
SDL_TouchFingerEvent finger(Uint32 type, SDL_TouchID device, SDL_FingerID id) {
    SDL_TouchFingerEvent event{};
    event.type = type;
    event.touchId = device;
    event.fingerId = id;
    return event;
}

// SDL's finger events handed to the points, and what the stage would hear.
class SdlTouchPointsTest : public testing::Test {
protected:
    void handle(Uint32 type, SDL_TouchID device, SDL_FingerID id, double x, double y) {
        points.handle(finger(type, device, id), x, y);
    }

    // Declared before `points`, whose callback writes into it: members are destroyed in reverse
    // order, so the list outlives the callback.
    std::vector<std::string> heard;
    SdlTouchPoints points{[this](TouchPhase phase, int id, double x, double y) {
        heard.push_back(std::string(platform::touchEventType(phase)) + " " + std::to_string(id) +
                        " " + std::to_string(static_cast<int>(x)) + "," +
                        std::to_string(static_cast<int>(y)));
    }};
};

TEST_F(SdlTouchPointsTest, EveryFingerOfEveryDeviceGetsAnIdOfItsOwn) {
    points.setEnabled(true);
    handle(SDL_FINGERDOWN, SCREEN, 0, 10, 20);
    handle(SDL_FINGERDOWN, SCREEN, 1, 30, 40);
    handle(SDL_FINGERDOWN, TABLET, 0, 50, 60); // the same SDL finger number on another device
    handle(SDL_FINGERMOTION, SCREEN, 1, 31, 41);
    handle(SDL_FINGERMOTION, TABLET, 0, 51, 61);
    handle(SDL_FINGERUP, SCREEN, 0, 11, 21);
    // The new touch gets id 4 and not 1 again: the id of a lifted finger is not handed out a
    // second time here.
    handle(SDL_FINGERDOWN, SCREEN, 0, 12, 22); // SDL's number used again: a new touch
    handle(SDL_FINGERUP, SCREEN, 0, 13, 23);
    EXPECT_THAT(heard, ElementsAre("touchBegin 1 10,20", "touchBegin 2 30,40", "touchBegin 3 50,60",
                                   "touchMove 2 31,41", "touchMove 3 51,61", "touchEnd 1 11,21",
                                   "touchBegin 4 12,22", "touchEnd 4 13,23"));
}

TEST_F(SdlTouchPointsTest, NothingIsReportedWhileOffAndFingersDownBeforeStayUnknown) {
    handle(SDL_FINGERDOWN, SCREEN, 0, 10, 20);
    EXPECT_THAT(heard, IsEmpty());
    points.setEnabled(true);
    EXPECT_TRUE(points.enabled());
    // This finger went down while reporting was off, so it has no id, and neither its move nor its
    // lift may start or end a touch.
    handle(SDL_FINGERMOTION, SCREEN, 0, 11, 21);
    handle(SDL_FINGERUP, SCREEN, 0, 12, 22);
    EXPECT_THAT(heard, IsEmpty());

    handle(SDL_FINGERDOWN, SCREEN, 5, 1, 2);
    points.setEnabled(false);
    points.setEnabled(true);
    // Switching off forgot the finger.
    handle(SDL_FINGERUP, SCREEN, 5, 1, 2);
    // The id is 1, so the press made while reporting was off used up no number.
    EXPECT_THAT(heard, ElementsAre("touchBegin 1 1,2"));
}

TEST_F(SdlTouchPointsTest, TheMousesOwnTouchesAreNoFingers) {
    points.setEnabled(true);
    handle(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 10, 20);
    handle(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 10, 20);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(SdlTouchPointsTest, AFingerDownAgainWithoutItsLiftEndsWhereItWasLastSeen) {
    points.setEnabled(true);
    handle(SDL_FINGERDOWN, SCREEN, 0, 10, 20);
    handle(SDL_FINGERMOTION, SCREEN, 0, 15, 25);
    handle(SDL_FINGERDOWN, SCREEN, 0, 90, 90);
    // The second press first ends id 1 at 15,25, where the last move left it, and not at 90,90; so
    // each begin has its end before the SDL finger number gets id 2.
    EXPECT_THAT(heard, ElementsAre("touchBegin 1 10,20", "touchMove 1 15,25", "touchEnd 1 15,25",
                                   "touchBegin 2 90,90"));
}

} // namespace
