#pragma once

#include "appRun_ZZZ/ZZZPanelList.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace display {
class DisplayObject;
} // namespace display

// The history panel, drawn in the window over the dimmed screen while the frames go on: two
// tabs, the combinations shown (the one on the screen first, then the earlier ones, newest
// first) and the favourites (newest first), each row the combination's line in the current
// language with its star. The wheel, the arrows and Page Up/Down scroll it; a click or Enter on
// a row brings that combination back on the screen and closes the panel; its star (or F) marks
// or unmarks it, and a row unmarked stays listed until the tab is shown again, so a second click
// brings it back; Ctrl+C copies the row's line; Tab, Left and Right change tabs; Escape, H or the
// history button close it.
class ZZZHistoryPanel {
public:
    enum class Tab { HISTORY, FAVOURITES };

    // The panel's picture, the rows' height and the list's place in it, in its own pixels; the
    // rows' font size.
    static constexpr double WIDTH = 960, HEIGHT = 600;
    static constexpr double LIST_X = 40, LIST_Y = 108, LIST_WIDTH = 880, LIST_HEIGHT = 464;
    static constexpr double ROW_HEIGHT = 58;
    static constexpr double FONT_SIZE = 28;
    // Rows scrolled by a notch of the wheel.
    static constexpr double ROWS_PER_NOTCH = 2;

    static void open(Tab tab = Tab::HISTORY);
    static void close();
    static bool isOpen();
    static Tab tab();
    // Shows the tab with its rows as they are now.
    static void showTab(Tab tab);
    static const ZZZPanelList& list();

    // What a drawn row shows: its text (empty when the row is not in view), whether its star is
    // filled; and the element a touch on it, on its star, on a tab or on the close button lands on.
    static std::string rowText(std::size_t index);
    static bool rowStarred(std::size_t index);
    static std::shared_ptr<display::DisplayObject> rowArea(std::size_t index);
    static std::shared_ptr<display::DisplayObject> starArea(std::size_t index);
    static std::shared_ptr<display::DisplayObject> tabArea(Tab tab);
    static std::shared_ptr<display::DisplayObject> closeButton();
    // The panel's picture, while it is open.
    static std::shared_ptr<display::DisplayObject> body();

    // A key while the panel is open, and a turn of the wheel.
    static void onKey(std::string_view key);
    static void onWheel(double notches);

    // Forgets the panel (a new boot, a test).
    static void reset();

private:
    static void build();
    static void showRows();
    static void chooseRow(std::size_t index);
    static void starRow(std::size_t index);
    static void copyRow(std::size_t index);
};
