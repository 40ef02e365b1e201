#pragma once

#include "vexa/lumo/media/object/LuXMLElement.h"

#include <string_view>

namespace display {

// Attribute values of the font and atlas descriptions read as the C library reads numbers:
// leading blanks skipped, the longest number at the start taken, 0 when none stands there.
// An absent attribute gives `absent`.
double numberAttribute(const LuXMLElement& element, std::string_view name, double absent = 0);
// True for a value beginning with 1, t or y in either case.
bool flagAttribute(const LuXMLElement& element, std::string_view name);

} // namespace display
