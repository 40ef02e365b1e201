#pragma once

#include "platform/DrawCallScreen.h"
#include "platform/RunDelivery.h"
#include "platform/Stage.h"
#include "platform/WindowFit.h"

#include <functional>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace platform {

class SdlGpuDisplay;

// The stage's picture in the renderer's output: fitted to the output's size, drawn after each
// frame (black until the display sets its draw call), drawn whole again when the output lost
// it, presented when the output is a window, and written to a file on demand.
class SdlStagePicture {
public:
    struct Parts {
        SDL_Renderer* renderer;
        // The output is a window, whose buffer is presented and then holds nothing reliable.
        bool presented;
        SdlGpuDisplay& gpu;
        Stage& stage;
        DrawCallScreen& screen;
        RunDelivery deliver;
        std::function<void(std::string_view line)> log;
        // The surface in memory that the renderer draws into, when it is one: screenshots are
        // written from its pixels.
        SDL_Surface* drawnInto = nullptr;
    };

    explicit SdlStagePicture(Parts parts) : parts_(std::move(parts)) {}

    // An event of the window system; those that do not concern the picture are left alone.
    void handle(const SDL_Event& event);
    // Fits the stage's picture and the pointer positions to the output's present size.
    void fit();
    // The output's picture was lost (exposed, resized, reset): the next is drawn whole.
    void lost() { redrawWanted_ = true; }
    // A point given as fractions of the output, through its pixels and the fit that shows the
    // stage there, in stage pixels.
    WindowFit::Point stagePoint(double fractionX, double fractionY) const;
    // Draws the frame and presents it; true when a new picture was presented.
    bool show();
    // Writes a PNG of the current frame; false, logged, when it cannot.
    bool writeScreenshot(const std::string& file);

private:
    // True when a new picture was drawn.
    bool draw(bool force);

    Parts parts_;
    int fittedWidth_ = 0; // the output size the display's fit was made for
    int fittedHeight_ = 0;
    bool redrawWanted_ = true;
};

} // namespace platform
