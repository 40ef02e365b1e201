#pragma once

#include "appRun_ZZZ/ZZZPanelList.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class Lu2StrImage;
class PlaQuadStr;
class PlaSpriteStr;
namespace display {
class DisplayObject;
class TextField;
} // namespace display

// One drawn row of the history panel, of a pool that only the rows in view use: the row's line
// in capitals, tinted (gold for the combination on the screen, lilac and marked for one with an
// entry no longer in the lists), its star and, when chosen, a light behind it. A touch on the
// row or on its star makes their calls.
class ZZZPanelRowView {
public:
    // The text's room in a row, the star's size, in the panel's pixels.
    static constexpr double TEXT_X = 16, STAR_SIZE = 46, STAR_MARGIN = 8;

    // At the panel's scale `s`.
    ZZZPanelRowView(double s, std::function<void()> onRow, std::function<void()> onStar);

    // Shows the row of the list at `index`; its text is laid out only when the row bound is
    // another.
    void bind(std::size_t index, const ZZZPanelList::Row& row, bool starred, bool chosen);

    // An element a touch lands on, undrawn; and a call at the end of each touch on an element.
    static std::shared_ptr<PlaQuadStr> touchArea(double width, double height);
    static void onTouchEnd(const std::shared_ptr<display::DisplayObject>& element,
                           std::function<void()> handler);

    std::shared_ptr<PlaSpriteStr> sprite;
    std::shared_ptr<PlaQuadStr> light, area, starArea;
    std::shared_ptr<display::TextField> field;
    std::shared_ptr<Lu2StrImage> starOn, starOff;
    // The list's row shown; SIZE_MAX for none.
    std::size_t bound = SIZE_MAX;
    bool starred = false;
};
