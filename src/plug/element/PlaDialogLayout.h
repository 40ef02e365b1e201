#pragma once

#include "display/Rectangle.h"

#include <cstddef>
#include <vector>

// Where a dialog's parts go on a screen of any shape. The dialog is designed in the units of a
// 1280 x 720 screen, its panel as wide as the panel picture, and drawn in one container scaled as
// a whole: as the screen's other elements are on such a screen, larger on a narrow screen so
// that it takes most of its width, smaller on a low one, and always within the screen.
class PlaDialogLayout {
public:
    static constexpr double DESIGN_WIDTH = 1280;
    static constexpr double DESIGN_HEIGHT = 720;
    // The most of the screen's width or height that the panel takes.
    static constexpr double SCREEN_SHARE = 0.92;
    // The panel picture: its width, and its height, the least a panel has; a taller panel
    // stretches the picture's middle row.
    static constexpr double PANEL_WIDTH = 800;
    static constexpr double PANEL_HEIGHT = 200;
    // The texts' distance from the panel's sides, from its top (the title) and the buttons'
    // from its bottom.
    static constexpr double PADDING_SIDE = 48;
    static constexpr double PADDING_TOP = 28;
    static constexpr double PADDING_BOTTOM = 34;
    // Between the title and the message, and between the message and the buttons.
    static constexpr double TITLE_GAP = 12;
    static constexpr double MESSAGE_GAP = 24;
    // Font sizes.
    static constexpr double TITLE_SIZE = 40;
    static constexpr double MESSAGE_SIZE = 28;
    static constexpr double LABEL_SIZE = 28;
    // The button picture, and the gap between two buttons; the labels keep this far from the
    // buttons' ends.
    static constexpr double BUTTON_WIDTH = 210;
    static constexpr double BUTTON_HEIGHT = 72;
    static constexpr double BUTTON_GAP = 20;
    static constexpr double LABEL_INSET = 22;

    struct Size {
        double width = 0;
        double height = 0;
    };
    // What the texts take, at the design's sizes.
    struct Texts {
        std::size_t titleLines = 0;
        double titleLineHeight = 0;
        std::size_t messageLines = 0;
        double messageLineHeight = 0;
        std::size_t buttons = 1;
    };

    // The width the title and the message are wrapped to.
    static constexpr double textWidth() { return PANEL_WIDTH - 2 * PADDING_SIDE; }

    // In screen units, the dialog's container: its top left and its scale; in the container's
    // design units, the rest.
    struct Placement {
        double x = 0;
        double y = 0;
        double scale = 1;
        // The panel's height: the picture's, or more for longer texts.
        double panelHeight = PANEL_HEIGHT;
        display::Rectangle title, message;
        std::vector<display::Rectangle> buttons;
    };
    static Placement place(Size screen, const Texts& texts);
};
