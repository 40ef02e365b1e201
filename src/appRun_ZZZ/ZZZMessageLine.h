#pragma once

#include "display/Point.h"

#include <memory>
#include <string>

class ZZZBubble;
namespace display {
class DisplayObjectContainer;
} // namespace display

// The line of short messages under the panels: a confirmation of what was just done ("Copied"),
// shown on its pill for a moment and then faded out, over a standing hint, shown while nothing
// is confirmed. Texts are given in the current language and shown in capitals.
class ZZZMessageLine {
public:
    // Frames a confirmation stays whole, then the frames of its fade.
    static constexpr int HOLD_FRAMES = 100;
    static constexpr int FADE_FRAMES = 20;

    // Puts the line into `parent`, centred on `centre`, at the screen's picture scale, its texts
    // at `fontSize` logical units. Until then nothing is shown.
    static void attach(display::DisplayObjectContainer& parent, display::Point centre, double scale,
                       double fontSize);

    // Shows `text` for a moment; a confirmation already shown gives way to it at once.
    static void confirm(const std::string& text);
    // The text the line shows while no confirmation is shown; empty for none.
    static void setHint(const std::string& text);

    // What the line shows now (empty when nothing), and how opaque it is.
    static std::string shownText();
    static double alpha();
    // The pill as it stands (for a layout check).
    static const ZZZBubble* bubble();

    // Forgets the line (a new boot, a test).
    static void reset();

private:
    static void show();
    static void onFrame();
};
