#pragma once

#include "platform/TouchPoints.h"

#include <string>

namespace platform {

// One step of a run script.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Press,
        Release,
        Move,
        Finger,
        Key,
        Wheel,
        Deactivate,
        Activate,
        Answer,
        NetworkUp,
        NetworkDown,
        Screenshot,
        Quit
    };

    Kind kind = Kind::Wait;
    long frames = 0; // Wait
    double x = 0;    // Press, Release, Move, Finger: stage pixels
    double y = 0;
    TouchPhase phase = TouchPhase::Begin; // Finger
    int finger = 0;                       // Finger: the device's number of the finger
    int button = 0;                       // Answer: the index of the button chosen
    std::string file;                     // Screenshot
    std::string key;                      // Key: its name on the stage's key events
    double notches = 0;                   // Wheel: away from the user when positive

    static ScriptCommand of(Kind kind) {
        ScriptCommand command;
        command.kind = kind;
        return command;
    }
    static ScriptCommand wait(long frames) {
        ScriptCommand command = of(Kind::Wait);
        command.frames = frames;
        return command;
    }
    static ScriptCommand at(Kind kind, double x, double y) {
        ScriptCommand command = of(kind);
        command.x = x;
        command.y = y;
        return command;
    }
    static ScriptCommand touch(TouchPhase phase, int finger, double x, double y) {
        ScriptCommand command = at(Kind::Finger, x, y);
        command.phase = phase;
        command.finger = finger;
        return command;
    }
    static ScriptCommand answer(int button) {
        ScriptCommand command = of(Kind::Answer);
        command.button = button;
        return command;
    }
    static ScriptCommand pressKey(std::string key) {
        ScriptCommand command = of(Kind::Key);
        command.key = std::move(key);
        return command;
    }
    static ScriptCommand wheel(double notches) {
        ScriptCommand command = of(Kind::Wheel);
        command.notches = notches;
        return command;
    }
    static ScriptCommand screenshot(std::string file) {
        ScriptCommand command = of(Kind::Screenshot);
        command.file = std::move(file);
        return command;
    }

    bool operator==(const ScriptCommand&) const = default;
};

} // namespace platform
