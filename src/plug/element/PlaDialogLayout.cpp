/*
 * Works out where a dialog's panel, texts and buttons go, from the screen's size and the texts'
 * measured lines. The panel first grows to hold the texts, its height then limits the scale, and
 * the scaled panel is centred on the screen. The rectangles inside stay in unscaled design units,
 * so they do not depend on the screen.
 */
#include "plug/element/PlaDialogLayout.h"

#include <algorithm>

PlaDialogLayout::Placement PlaDialogLayout::place(Size screen, const Texts& texts) {
    Placement p;
    const double titleHeight = static_cast<double>(texts.titleLines) * texts.titleLineHeight;
    const double messageHeight = static_cast<double>(texts.messageLines) * texts.messageLineHeight;
    const double textsHeight = titleHeight +
                               (titleHeight > 0 && messageHeight > 0 ? TITLE_GAP : 0) +
                               messageHeight + (titleHeight + messageHeight > 0 ? MESSAGE_GAP : 0);
    // A title of 48 and a message of 68 need 28 + (48 + 12 + 68 + 24) + 72 + 34 = 286, more than
    // the picture's 200.
    p.panelHeight =
        std::max(PANEL_HEIGHT, PADDING_TOP + textsHeight + BUTTON_HEIGHT + PADDING_BOTTOM);

    // As the screen's elements at 16:9, or most of a narrow screen's width, within its height.
    const double widthScale = std::max(screen.width / DESIGN_WIDTH,
                                       std::min(1.0, SCREEN_SHARE * screen.width / PANEL_WIDTH));
    // The smallest limit wins: a 720 x 1280 screen gives 0.828 by width, 1.78 by height and more
    // for a low panel, so the panel is 662.4 wide.
    p.scale = std::min(
        {widthScale, screen.height / DESIGN_HEIGHT, SCREEN_SHARE * screen.height / p.panelHeight});
    p.x = (screen.width - PANEL_WIDTH * p.scale) / 2;
    p.y = (screen.height - p.panelHeight * p.scale) / 2;

    // The title at the top, the buttons at the bottom, the message in the middle of what is left.
    const double buttonsTop = p.panelHeight - PADDING_BOTTOM - BUTTON_HEIGHT;
    p.title = {PADDING_SIDE, PADDING_TOP, textWidth(), titleHeight};
    const double messageTop = PADDING_TOP + titleHeight + (titleHeight > 0 ? TITLE_GAP : 0);
    const double messageBottom = buttonsTop - MESSAGE_GAP;
    p.message = {PADDING_SIDE,
                 messageTop + std::max(0.0, messageBottom - messageTop - messageHeight) / 2,
                 textWidth(), messageHeight};

    // At least one, so that count - 1 cannot wrap and nothing is divided by zero; the loop still
    // adds no rectangle for no buttons. Three buttons keep the full 210, four shrink to (704 - 60)
    // / 4 = 161.
    const std::size_t count = std::max<std::size_t>(1, texts.buttons);
    const double gaps = BUTTON_GAP * static_cast<double>(count - 1);
    const double width = std::min(BUTTON_WIDTH, (textWidth() - gaps) / static_cast<double>(count));
    const double rowWidth = width * static_cast<double>(count) + gaps;
    for (std::size_t index = 0; index < texts.buttons; ++index) {
        p.buttons.push_back(
            {(PANEL_WIDTH - rowWidth) / 2 + static_cast<double>(index) * (width + BUTTON_GAP),
             buttonsTop, width, BUTTON_HEIGHT});
    }
    return p;
}
