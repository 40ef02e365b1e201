#pragma once

#include "display/Rectangle.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class PlaQuadStr;
class PlaSpriteStr;

// Something drawn in the window over the whole screen, above every layer, with the screen behind
// it dimmed: while it is open it takes every key and every touch, so that nothing reaches what
// lies behind it, and the frames go on running. Overlays stack: the one opened last is on top and
// alone hears the keys; closing it gives them to the one below, or back to the screen.
class PlaOverlay {
public:
    using KeyCall = std::function<void(std::string_view key)>;

    // How dark the dimmed screen is: the dimmer's opacity, black.
    static constexpr double DIM_ALPHA = 0.6;

    // `onKey` hears the keys while the overlay is open and on top.
    explicit PlaOverlay(KeyCall onKey);
    // Closes it.
    ~PlaOverlay();
    PlaOverlay(const PlaOverlay&) = delete;
    PlaOverlay& operator=(const PlaOverlay&) = delete;

    // Puts it on top of the screen and of the overlays already open; nothing when it is open.
    void open();
    // Takes it away; the overlay below, or the screen, hears the keys again.
    void close();
    bool isOpen() const;

    // What the overlay shows goes here, above the dimmer, in logical units: screen() is what
    // it covers.
    const std::shared_ptr<PlaSpriteStr>& content() const { return content_; }
    // The overlay's own container (dimmer, then content), in the display's tree while open.
    const std::shared_ptr<PlaSpriteStr>& root() const { return root_; }

    // The logical screen an overlay covers, from the screen metrics (empty before them).
    static display::Rectangle screen();
    // The overlay open on top, or null.
    static PlaOverlay* top();

private:
    // Gives the stage's keys to the overlay on top, or back to the screen.
    static void routeKeys();

    KeyCall onKey_;
    std::shared_ptr<PlaSpriteStr> root_;
    std::shared_ptr<PlaQuadStr> dimmer_;
    std::shared_ptr<PlaSpriteStr> content_;

    // Open overlays, the bottom one first.
    static inline std::vector<PlaOverlay*> open_;
};
