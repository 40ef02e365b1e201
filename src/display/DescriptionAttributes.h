#pragma once

#include "base/xml/LuXMLElement.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace display {

// A value of the font and atlas descriptions read as the C library reads numbers: leading
// blanks skipped, the longest number at the start taken, 0 when none stands there. `whole`
// tells whether that number is all the value holds, blanks around it aside.
struct ReadNumber {
    double value;
    bool whole;
};
ReadNumber readNumber(std::string_view value);
inline double leadingNumber(std::string_view value) {
    return readNumber(value).value;
}

// Attribute values of the font and atlas descriptions read as numbers by leadingNumber. An
// absent attribute gives `absent`.
double numberAttribute(const LuXMLElement& element, std::string_view name, double absent = 0);
// True for a value beginning with 1, t or y in either case.
bool flagAttribute(const LuXMLElement& element, std::string_view name);

// The numeric attributes `names` of an element, read in one walk over its attributes (the
// descriptions hold thousands of elements of a handful of attributes each). An absent
// element has none of them.
template <std::size_t N> struct NumberAttributes {
    std::array<double, N> values{}; // 0 for an absent attribute
    std::array<bool, N> present{};
    std::array<bool, N> numeric{}; // present, and a number from end to end

    NumberAttributes(const LuXMLElement& element, const std::array<std::string_view, N>& names) {
        for (LuXMLAttribute attribute = element ? element.firstAttribute() : LuXMLAttribute();
             attribute; attribute = attribute.next()) {
            const std::string_view name = attribute.name();
            for (std::size_t at = 0; at < N; ++at) {
                if (name == names[at]) {
                    const ReadNumber read = readNumber(attribute.value());
                    values[at] = read.value;
                    present[at] = true;
                    numeric[at] = read.whole;
                    break;
                }
            }
        }
    }
};

} // namespace display
