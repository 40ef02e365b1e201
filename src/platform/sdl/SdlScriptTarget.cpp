/*
 * Carries out a run script's actions by passing them to the parts that serve the real ones: input,
 * dialogs, network, picture and loop. Pointer, finger and key actions enter at SdlInput, so they
 * share its rules with window events. The only state kept here is whether a screenshot failed,
 * which run() turns into the exit status.
 */
#include "platform/sdl/SdlScriptTarget.h"

#include "platform/FrameLoop.h"
#include "platform/RuntimeNetwork.h"
#include "platform/ShownDialogs.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlStagePicture.h"

#include <SDL.h>

namespace platform {

void SdlScriptTarget::press(double x, double y) {
    parts_.input.pointer("mouseDown", x, y);
}

void SdlScriptTarget::release(double x, double y) {
    parts_.input.pointer("mouseUp", x, y);
}

void SdlScriptTarget::move(double x, double y) {
    parts_.input.pointer("mouseMove", x, y);
}

void SdlScriptTarget::finger(TouchPhase phase, int finger, double x, double y) {
    // The script's own touch screen: any id but the mouse's.
    constexpr SDL_TouchID SCRIPT_TOUCH_SCREEN = 1;
    // The event's own coordinates stay zero; the position goes separately, already in stage
    // pixels.
    SDL_TouchFingerEvent touch{};
    // Phases other than Begin and Move count as lifting the finger.
    touch.type = phase == TouchPhase::Begin  ? SDL_FINGERDOWN
                 : phase == TouchPhase::Move ? SDL_FINGERMOTION
                                             : SDL_FINGERUP;
    touch.touchId = SCRIPT_TOUCH_SCREEN;
    touch.fingerId = finger;
    parts_.input.finger(touch, {x, y});
}

void SdlScriptTarget::setActive(bool active) {
    parts_.input.setActive(active);
}

void SdlScriptTarget::key(const std::string& name) {
    parts_.input.key(name);
}

void SdlScriptTarget::wheel(double notches) {
    parts_.input.wheel(notches);
}

void SdlScriptTarget::answer(int index) {
    parts_.dialogs.answer(index);
}

void SdlScriptTarget::setNetworkAvailable(bool available) {
    parts_.network.setInjectedAvailability(available);
}

void SdlScriptTarget::screenshot(const std::string& file) {
    if (!parts_.picture.writeScreenshot(file)) {
        // The flag is never cleared here, so one failure stands even if later screenshots succeed.
        screenshotFailed_ = true;
    }
}

void SdlScriptTarget::quit() {
    parts_.loop.quit();
}

} // namespace platform
