#pragma once

#include "appRun_ZZZ/ZZZControlLook.h"

#include <string>

class ZZZBubble;
namespace display {
class DisplayObject;
class DisplayObjectContainer;
} // namespace display

// The name of what a control does, shown beside it once the mouse has rested on it a moment;
// gone as soon as the mouse moves, leaves or presses. It stands inside the stage, above the
// control or, where there is no room above, below it.
class ZZZTooltip {
public:
    // Frames the mouse rests on a control before its tooltip shows.
    static constexpr int REST_FRAMES = 30;
    // The gap between the tooltip and its control, and the least between it and the stage's
    // edges, times the picture scale.
    static constexpr double GAP = 10;

    // Puts the tooltip into `parent`, a stage of `width` by `height`, at the screen's picture
    // scale, its texts at `fontSize` logical units.
    static void attach(display::DisplayObjectContainer& parent, double width, double height,
                       double scale, double fontSize);
    // What the pointer does on `control` (its look, OVER for each move over it), and the text
    // that names what it does.
    static void pointer(const display::DisplayObject& control, ZZZControlLook::Look look,
                        const std::string& text);

    // What the tooltip shows now (empty when nothing), and its pill.
    static std::string shownText();
    static const ZZZBubble* bubble();

    static void reset();

private:
    static void onFrame();
    static void show();
    static void hide();
};
