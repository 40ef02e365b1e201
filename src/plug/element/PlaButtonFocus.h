#pragma once

#include "base/object/DynValue.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace display {
class DisplayObject;
}

// A row of buttons chosen with the keys or a touch, one of them holding the focus: Tab, the
// right and the down arrows move the focus to the next button, Shift+Tab, the left and the up
// arrows to the previous one, round the row; Enter (either key) chooses the focused button and
// Escape the cancelling one; a touch that ends on a button chooses it, and the mouse over a
// button gives it the focus. Each button is told whether it holds the focus, so that it can show
// it.
class PlaButtonFocus {
public:
    using Choose = std::function<void(int index)>;
    using ShowFocus = std::function<void(int index, bool focused)>;

    // The buttons need a `param` bag (PlaSpriteStr, PlaQuadStr, Lu2StrImage have one). The focus
    // starts on `focused`; `cancel` is the button Escape chooses. Indices out of the row are
    // taken as the first button.
    PlaButtonFocus(std::vector<std::shared_ptr<display::DisplayObject>> buttons, int focused,
                   int cancel, Choose choose, ShowFocus showFocus);
    // The buttons stop answering touches and the mouse.
    ~PlaButtonFocus();
    PlaButtonFocus(const PlaButtonFocus&) = delete;
    PlaButtonFocus& operator=(const PlaButtonFocus&) = delete;

    // A key pressed while the buttons have the keyboard; true when it was one of theirs.
    bool key(std::string_view key);
    int focused() const { return focused_; }
    // Moves the focus to `index` (nothing when it names no button).
    void focus(int index);
    int cancel() const { return cancel_; }
    std::size_t count() const { return buttons_.size(); }

private:
    int valid(int index) const;

    std::vector<std::shared_ptr<display::DisplayObject>> buttons_;
    // Per button, the call that hears its touch reports for the mouse over it.
    std::vector<DynValue> hoverCalls_;
    int focused_ = 0;
    int cancel_ = 0;
    Choose choose_;
    ShowFocus showFocus_;
};
