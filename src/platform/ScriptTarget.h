#pragma once

#include "platform/TouchPoints.h"

#include <string>

namespace platform {

// What a run script acts on: the runtime, as if the events came from the device.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;

    virtual void press(double x, double y) = 0;
    virtual void release(double x, double y) = 0;
    virtual void move(double x, double y) = 0;
    // A finger of a touch screen at stage position (x, y), `finger` its number on the device.
    virtual void finger(TouchPhase phase, int finger, double x, double y) = 0;
    virtual void setActive(bool active) = 0;
    // A key pressed, by its name on the stage's key events ("space", "ctrl+c").
    virtual void key(const std::string& name) = 0;
    // The mouse wheel turned by `notches`, away from the user when positive.
    virtual void wheel(double notches) = 0;
    // Answers the dialog on screen, or the next one shown, with button `index`.
    virtual void answer(int index) = 0;
    // The network as the monitors of a headless run see it.
    virtual void setNetworkAvailable(bool available) = 0;
    virtual void screenshot(const std::string& file) = 0;
    virtual void quit() = 0;
};

} // namespace platform
