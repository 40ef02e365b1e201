/*
 * Turns the panel's placement into the top left corners of its two buttons.
 */
#include "appRun_ZZZ/ZZZPanelButtonLayout.h"

std::array<display::Point, 2> ZZZPanelButtonLayout::place(const ZZZLayout::Placement& placement,
                                                          ZZZLayout::Size wordPanel,
                                                          ZZZLayout::Size button) {
    const double s = placement.scale;
    const double x = placement.wordPanelX - (GAP + button.width) * s;
    const double quarter = wordPanel.height * s / 4;
    // At scale 1, a panel 200 high and a button 40 high give tops at 30 and 130.
    const double half = button.height * s / 2;
    return {display::Point{x, quarter - half}, display::Point{x, 3 * quarter - half}};
}
