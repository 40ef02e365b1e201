#include "base/object/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

bool isBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Blanks of the text-to-number rule beyond ASCII: no-break space, line and paragraph
// separators, the byte order mark and the other Unicode spaces, as UTF-8 prefixes.
std::size_t unicodeBlankLength(std::string_view text, std::size_t at) {
    // Every one begins with a lead byte of at least 0xC2: an ASCII byte begins none.
    if (at >= text.size() || static_cast<unsigned char>(text[at]) < 0xC2) {
        return 0;
    }
    static constexpr std::string_view BLANKS[] = {
        "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
        "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87",
        "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9",
        "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80", "\xEF\xBB\xBF"};
    for (std::string_view blank : BLANKS) {
        if (text.substr(at, blank.size()) == blank) {
            return blank.size();
        }
    }
    return 0;
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty()) {
        if (isBlank(static_cast<unsigned char>(text.front()))) {
            text.remove_prefix(1);
        } else if (std::size_t length = unicodeBlankLength(text, 0)) {
            text.remove_prefix(length);
        } else {
            break;
        }
    }
    while (!text.empty()) {
        if (isBlank(static_cast<unsigned char>(text.back()))) {
            text.remove_suffix(1);
            continue;
        }
        bool trimmed = false;
        for (std::size_t length = 2; length <= 3 && length <= text.size(); ++length) {
            if (unicodeBlankLength(text, text.size() - length) == length) {
                text.remove_suffix(length);
                trimmed = true;
                break;
            }
        }
        if (!trimmed) {
            break;
        }
    }
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// An integer of this many decimal digits fits 64 bits, and its conversion to a double rounds
// once, to nearest, as reading the decimal does.
constexpr std::size_t MOST_INTEGER_DIGITS = 18;

int hexDigit(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A decimal literal: digits with an optional fraction (or a fraction alone), optional exponent.
bool isDecimalLiteral(std::string_view text) {
    std::size_t at = 0;
    std::size_t integerDigits = 0;
    std::size_t fractionDigits = 0;
    while (at < text.size() && isDigit(text[at])) {
        ++at;
        ++integerDigits;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && isDigit(text[at])) {
            ++at;
            ++fractionDigits;
        }
    }
    if (integerDigits + fractionDigits == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        std::size_t exponentDigits = 0;
        while (at < text.size() && isDigit(text[at])) {
            ++at;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return false;
        }
    }
    return at == text.size();
}

} // namespace

std::string numberToText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (value == 0) {
        return "0";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    std::string sign = value < 0 ? "-" : "";
    // The shortest round-trip digits d1.d2...dk and exponent e, so value = 0.d1...dk * 10^n.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                std::chars_format::scientific);
    std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::size_t exponentAt = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, exponentAt)) {
        if (c != '.') {
            digits += c;
        }
    }
    int exponent = 0;
    std::string_view exponentText = scientific.substr(exponentAt + 1);
    if (!exponentText.empty() && exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;

    if (k <= n && n <= 21) {
        return sign + digits + std::string(static_cast<std::size_t>(n - k), '0');
    }
    if (0 < n && n <= 21) {
        return sign + digits.substr(0, static_cast<std::size_t>(n)) + "." +
               digits.substr(static_cast<std::size_t>(n));
    }
    if (-6 < n && n <= 0) {
        return sign + "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
    }
    std::string exponentPart = (n - 1 >= 0 ? "e+" : "e-") + std::to_string(std::abs(n - 1));
    if (k == 1) {
        return sign + digits + exponentPart;
    }
    return sign + digits.substr(0, 1) + "." + digits.substr(1) + exponentPart;
}

namespace {

// The C library's reading of a literal already checked: correctly rounded once, to nearest,
// ties to even, with 0 below the smallest and Infinity beyond the largest double.
double readWithCLibrary(std::string_view literal) {
    const std::string terminated(literal);
    return std::strtod(terminated.c_str(), nullptr);
}

} // namespace

double textToNumber(std::string_view text) {
    text = trimBlanks(text);
    if (text.empty()) {
        return 0;
    }
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        for (char c : text.substr(2)) {
            if (hexDigit(c) < 0) {
                return std::numeric_limits<double>::quiet_NaN();
            }
        }
        return readWithCLibrary(text);
    }
    double sign = 1;
    std::string_view unsigned_ = text;
    if (unsigned_.front() == '+' || unsigned_.front() == '-') {
        sign = unsigned_.front() == '-' ? -1 : 1;
        unsigned_.remove_prefix(1);
    }
    if (unsigned_ == "Infinity") {
        return sign * std::numeric_limits<double>::infinity();
    }
    // The usual case of data files, a run of digits, needs no general reading.
    if (!unsigned_.empty() && unsigned_.size() <= MOST_INTEGER_DIGITS &&
        std::all_of(unsigned_.begin(), unsigned_.end(), isDigit)) {
        std::int64_t whole = 0;
        for (char c : unsigned_) {
            whole = whole * 10 + (c - '0');
        }
        return sign * static_cast<double>(whole);
    }
    if (!isDecimalLiteral(unsigned_)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    double value = 0;
    auto result = std::from_chars(unsigned_.data(), unsigned_.data() + unsigned_.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone when it underflows or overflows.
        value = readWithCLibrary(unsigned_);
    }
    return sign * value;
}
