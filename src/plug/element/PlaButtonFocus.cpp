/*
 * Lets a row of buttons be chosen by key, touch or mouse while one index holds the focus. The
 * constructor attaches two listeners to each button: one calls the choice when a touch ends, the
 * other moves the focus when the mouse hovers. Key presses and hovering both go through focus(),
 * which tells the buttons that change, while choosing leaves the focus where it is. The destructor
 * detaches both listeners.
 */
#include "plug/element/PlaButtonFocus.h"

#include "base/object/FunctionValue.h"
#include "display/DisplayObject.h"
#include "display/TouchEvent.h"
#include "display/TouchProcessor.h"
#include "vexa/bilumoStr/Lu2StrEvent.h"
#include "vexa/lumo/core/LuEvent.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 3> NEXT_KEYS = {"tab", "right", "down"};
constexpr std::array<std::string_view, 3> PREVIOUS_KEYS = {"shift+tab", "left", "up"};
constexpr std::array<std::string_view, 2> CHOOSE_KEYS = {"return", "keypad-enter"};
constexpr std::string_view CANCEL_KEY = "escape";

bool isOneOf(std::string_view key, const auto& keys) {
    for (std::string_view name : keys) {
        if (key == name) {
            return true;
        }
    }
    return false;
}

} // namespace

PlaButtonFocus::PlaButtonFocus(std::vector<std::shared_ptr<display::DisplayObject>> buttons,
                               int focused, int cancel, Choose choose, ShowFocus showFocus)
    : buttons_(std::move(buttons)), choose_(std::move(choose)), showFocus_(std::move(showFocus)) {
    focused_ = valid(focused);
    cancel_ = valid(cancel);
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        // The call holds a copy of the choice, not this object, which the choice may end.
        const Choose chosen = choose_;
        const int at = static_cast<int>(index);
        Lu2StrEvent::addTouchEvents(
            DynValue(buttons_[index]),
            DynValue::bag({{"end", DynValue(makeFunction(
                                       [chosen, at](DynValue, DynValue) { chosen(at); }))}}));
        // The mouse over the button: a hover report of the mouse that touches it.
        hoverCalls_.emplace_back(makeFunction([this, at](DynValue value) {
            // Unlike the touch call, this one holds `this`, so it must be taken off the button
            // before the object goes; the destructor does that.
            const auto event = value.as<display::TouchEvent>();
            if (!event) {
                return;
            }
            const display::DisplayObject& button = *buttons_[static_cast<std::size_t>(at)];
            for (const std::shared_ptr<display::Touch>& touch : event->touches()) {
                if (touch->phase() == display::TouchPhase::Hover &&
                    touch->id() == display::TouchProcessor::MOUSE_ID && touch->isTouching(button)) {
                    focus(at);
                }
            }
        }));
        LuEvent::addEvent(DynValue(buttons_[index]), hoverCalls_.back(), display::TouchEvent::TYPE);
        if (showFocus_) {
            // Each button hears its starting state here, because focus() later reports only the
            // two buttons that change.
            showFocus_(at, at == focused_);
        }
    }
}

PlaButtonFocus::~PlaButtonFocus() {
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        Lu2StrEvent::removeTouchEvents(DynValue(buttons_[index]));
        // Removal passes the very value that was added, so hoverCalls_ must keep the order of
        // buttons_.
        LuEvent::removeEvent(DynValue(buttons_[index]), hoverCalls_[index],
                             display::TouchEvent::TYPE);
    }
}

bool PlaButtonFocus::key(std::string_view key) {
    if (buttons_.empty()) {
        return false;
    }
    const int count = static_cast<int>(buttons_.size());
    if (isOneOf(key, NEXT_KEYS)) {
        focus((focused_ + 1) % count);
        return true;
    }
    if (isOneOf(key, PREVIOUS_KEYS)) {
        // Adding `count` before subtracting keeps the remainder from going negative: with 3
        // buttons and the focus on 0, (0 + 3 - 1) % 3 gives 2, the last one.
        focus((focused_ + count - 1) % count);
        return true;
    }
    if (isOneOf(key, CHOOSE_KEYS) || key == CANCEL_KEY) {
        // A copy: the choice may end this object.
        const Choose chosen = choose_;
        chosen(key == CANCEL_KEY ? cancel_ : focused_);
        return true;
    }
    return false;
}

void PlaButtonFocus::focus(int index) {
    if (index < 0 || index >= static_cast<int>(buttons_.size()) || index == focused_) {
        return;
    }
    const int before = focused_;
    // The index changes before the reports, so a callback that asks focused() gets the new button.
    focused_ = index;
    if (showFocus_) {
        showFocus_(before, false);
        showFocus_(focused_, true);
    }
}

int PlaButtonFocus::valid(int index) const {
    // An empty row also gives 0, so key() checks for emptiness before it uses the index.
    return index >= 0 && index < static_cast<int>(buttons_.size()) ? index : 0;
}
