#include "platform/sdl/SdlInput.h"

#include "platform/sdl/SdlKeyName.h"
#include "platform/sdl/SdlTouchPoints.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

namespace platform {

void SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
        setActive(false);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        setActive(true);
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window.event);
        break;
    case SDL_KEYDOWN:
        // A held key repeats nothing: its press is one action, as a touch is.
        if (event.key.repeat == 0) {
            key(keyChordName(event.key.keysym.sym, event.key.keysym.mod));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches also arrive as mouse events; the finger events stand for them.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            mouse(event.type == SDL_MOUSEBUTTONDOWN ? "mouseDown" : "mouseUp", event.button.x,
                  event.button.y);
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                  : event.wheel.preciseY);
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            mouse("mouseMove", event.motion.x, event.motion.y);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // Finger positions are fractions of the window.
        finger(event.tfinger, parts_.stagePoint(event.tfinger.x, event.tfinger.y));
        break;
    default:
        break;
    }
}

void SdlInput::handleWindowEvent(std::uint8_t event) {
    switch (event) {
    // A desktop window that merely loses the focus stays visible and keeps running; only a
    // window out of sight counts as the application in the background. The window's state is
    // asked again because some systems hide and show a window while it is being made: a hide
    // that is already over when its event is read is no pause.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        if (parts_.window && parts_.window->outOfSight()) {
            setActive(false);
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        setActive(true);
        break;
    default:
        break;
    }
}

void SdlInput::mouse(std::string_view type, int x, int y) {
    int windowWidth = parts_.stage.stageWidth();
    int windowHeight = parts_.stage.stageHeight();
    if (parts_.window) {
        parts_.window->size(windowWidth, windowHeight);
    }
    const WindowFit::Point point = parts_.stagePoint(static_cast<double>(x) / windowWidth,
                                                     static_cast<double>(y) / windowHeight);
    pointer(type, point.x, point.y);
}

void SdlInput::finger(const SDL_TouchFingerEvent& touch, WindowFit::Point point) {
    parts_.touchPoints.handle(touch, point.x, point.y);
    // The first finger down also acts as the pointer, until it lifts.
    std::string_view type;
    if (touch.type == SDL_FINGERDOWN) {
        if (touch.touchId != SDL_MOUSE_TOUCHID && !finger_) {
            finger_ = touch.fingerId;
            type = "mouseDown";
        }
    } else if (finger_ == touch.fingerId) {
        type = touch.type == SDL_FINGERUP ? "mouseUp" : "mouseMove";
        if (touch.type == SDL_FINGERUP) {
            finger_.reset();
        }
    }
    if (!type.empty()) {
        pointer(type, point.x, point.y);
    }
}

void SdlInput::pointer(std::string_view type, double x, double y) {
    parts_.deliver([&] { parts_.stage.deliverPointer(type, x, y); });
}

void SdlInput::wheel(double notches) {
    parts_.deliver([&] { parts_.stage.deliverWheel(notches); });
}

void SdlInput::key(const std::string& name) {
    if (parts_.window) {
        // While a dialog holds the keys, Escape answers it and leaves the full screen alone.
        parts_.window->handleKey(name, parts_.stage.capturesKeys());
    }
    parts_.deliver([&] { parts_.stage.deliverKey(name); });
}

void SdlInput::setActive(bool active) {
    if (active == active_) {
        return;
    }
    active_ = active;
    parts_.deliver([&] { parts_.stage.deliverActivation(active); });
}

} // namespace platform
