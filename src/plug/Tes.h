#pragma once

#include "base/object/DynValue.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace display {
class DisplayObjectContainer;
}

// The template's diagnostics console. In this configuration it is switched off at its source:
// traces and error reports sent here are discarded and nothing of the console is shown, unless
// the user asks for them (--trace): they then go to the debug log, one line each.
class Tes {
public:
    static constexpr int BUTTON_WIDTH = 150;
    static constexpr int BUTTON_HEIGHT = 50;
    static constexpr int BUTTON_TEXT_SIZE = 15;
    static constexpr double MULTI_ON_PHONE = 1.7;
    static inline int CONSOLE_TEXT_SIZE = 15;

    static void t(const DynValue& text = "...", std::string_view labelClass = "");
    static void tr(std::string_view labelClass = "", int numero = 0);
    static void tError(std::string_view textFunction, const DynValue& text,
                       std::string_view labelClass = "");
    static void define();
    static void defineGpu();
    static void displayCorner(unsigned color = 0x999999);
    static void addButton(const DynValue& text, const DynValue& call, bool left = true);

    static bool isDisplay() { return isDisplay_; }
    static void setIsDisplay(bool display);

    // Whether traces and error reports are written to the debug log instead of discarded.
    static bool tracesToLog() { return tracesToLog_; }
    static void setTracesToLog(bool toLog) { tracesToLog_ = toLog; }

    // A solid rectangle of `color` (0xRRGGBB) as the bottom-most child of `parent`, behind its
    // other children; a width or height of 0 takes the logical screen's.
    static void displayBackground(const std::shared_ptr<display::DisplayObjectContainer>& parent,
                                  std::uint32_t color = 0xFF0000, double width = 0,
                                  double height = 0);

    static void reset();

private:
    static inline bool isDisplay_ = false;
    static inline bool tracesToLog_ = false;
};
