#pragma once

#include "platform/ScriptTarget.h"

namespace platform {

class RuntimeNetwork;
class FrameLoop;
class ShownDialogs;
class SdlInput;
class SdlStagePicture;

// What a run script acts on in the real runtime: the input as if it came from the window (its
// fingers from a touch screen of its own), the dialogs and network of a headless run, the
// stage's picture and the frame loop.
class SdlScriptTarget : public ScriptTarget {
public:
    struct Parts {
        SdlInput& input;
        ShownDialogs& dialogs;
        RuntimeNetwork& network;
        SdlStagePicture& picture;
        FrameLoop& loop;
    };

    explicit SdlScriptTarget(Parts parts) : parts_(parts) {}

    void press(double x, double y) override;
    void release(double x, double y) override;
    void move(double x, double y) override;
    void finger(TouchPhase phase, int finger, double x, double y) override;
    void setActive(bool active) override;
    void key(const std::string& name) override;
    void wheel(double notches) override;
    // The dialog on screen, or the next one shown, gets button `index`.
    void answer(int index) override;
    // Headless and online: the state the network monitors follow.
    void setNetworkAvailable(bool available) override;
    // Writes a PNG of the current frame; a failure is logged and remembered.
    void screenshot(const std::string& file) override;
    void quit() override;

    // A screenshot could not be written.
    bool screenshotFailed() const { return screenshotFailed_; }

private:
    Parts parts_;
    bool screenshotFailed_ = false;
};

} // namespace platform
