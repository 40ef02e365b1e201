/*
 * Reads attribute values of font and atlas descriptions as numbers and flags. Short whole numbers
 * are worked out by readNumber itself and the rest goes to strtod; the attribute readers also
 * accept an absent element.
 */
#include "display/DescriptionAttributes.h"

#include <cstdlib>
#include <string>

namespace display {

namespace {

bool isBlank(char c) {
    // Tab to carriage return takes in line feed, vertical tab and form feed, the blanks strtod
    // skips in the C locale, so both paths agree.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlankFrom(std::string_view value, std::size_t at) {
    while (at < value.size() && isBlank(value[at])) {
        ++at;
    }
    return at == value.size();
}

} // namespace

ReadNumber readNumber(std::string_view value) {
    // The descriptions hold whole numbers; they are read here without a copy of the text.
    // Anything else (fractions, exponents, hexadecimal, infinities, long numbers) goes to the
    // C library.
    std::size_t at = 0;
    while (at < value.size() && isBlank(value[at])) {
        ++at;
    }
    const bool negative = at < value.size() && value[at] == '-';
    if (at < value.size() && (value[at] == '-' || value[at] == '+')) {
        ++at;
    }
    // Whole numbers of 15 digits lie below 2^53, so a double holds them exactly.
    constexpr std::size_t EXACT_DIGITS = 15;
    const std::size_t digitsFrom = at;
    double whole = 0;
    while (at < value.size() && isDigit(value[at]) && at - digitsFrom < EXACT_DIGITS) {
        whole = whole * 10 + (value[at] - '0');
        ++at;
    }
    // The character after the digits decides: "12px" gives 12, not whole, while "1.5", "0x10" or a
    // sixteenth digit goes to strtod.
    const bool plainWhole =
        at > digitsFrom &&
        (at == value.size() ||
         std::string_view(".eExX0123456789").find(value[at]) == std::string_view::npos);
    if (plainWhole) {
        return {negative ? -whole : whole, isBlankFrom(value, at)};
    }
    // The copy supplies the terminator strtod needs, which a view does not promise.
    const std::string text(value);
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    const auto used = static_cast<std::size_t>(end - text.c_str());
    return {read, used > 0 && isBlankFrom(value, used)};
}

double numberAttribute(const LuXMLElement& element, std::string_view name, double absent) {
    if (!element) {
        return absent;
    }
    const NumberAttributes<1> read(element, {name});
    // A present value without a number gives 0, not `absent`.
    return read.present[0] ? read.values[0] : absent;
}

bool flagAttribute(const LuXMLElement& element, std::string_view name) {
    const std::string_view value = element ? element.attribute(name) : std::string_view();
    return !value.empty() &&
           std::string_view("1tTyY").find(value.front()) != std::string_view::npos;
}

} // namespace display
