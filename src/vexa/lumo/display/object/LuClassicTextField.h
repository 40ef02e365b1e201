#pragma once

#include "base/object/DynValue.h"
#include "vexa/lumo/display/object/LuTextFormat.h"

#include <string>

// A text field of the classic display mode as the style sheets see it: its current format,
// its style sheet (selector to a bag of properties) and its HTML text.
struct LuClassicTextField {
    LuTextFormat textFormat;
    DynValue styleSheet = DynValue::bag();
    std::string htmlText;
};
