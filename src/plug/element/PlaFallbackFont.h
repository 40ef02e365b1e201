#pragma once

#include <memory>
#include <string_view>

namespace display {
class BitmapFont;
}

// A small font compiled into the program (tools/make_fallback_font.py), so that a dialog can be
// read even when its own fonts never loaded: a load that failed before them, or on them, or a
// data root that is not there. Made the first time a dialog lacks a font.
class PlaFallbackFont {
public:
    static constexpr std::string_view NAME = "dialogFallback";

    // `wanted` when a font of that name is registered; else the fallback's name, registered
    // for the occasion, or `wanted` still where no drawing backend can give it a page.
    static std::string_view nameFor(std::string_view wanted);

    // The font from the compiled description and page; null without a drawing backend.
    static std::shared_ptr<display::BitmapFont> make();

private:
    static const int PAGE_WIDTH;
    static const int PAGE_HEIGHT;
    static const char* const DESCRIPTION;
    // One letter a pixel: "0"-"f" its coverage, "g"-"z" a run of 1 to 20 empty pixels.
    static const char* const PAGE;
};
