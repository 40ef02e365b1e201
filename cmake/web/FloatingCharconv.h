#pragma once

// What the C++ library of emscripten 3.1.6 lacks of <charconv>: the conversions of
// floating-point numbers, which C++17 has. The web build includes this header before every
// source (cmake/web.cmake); the desktop's standard library has them itself. Built on the C
// library's conversions in the "C" form that emscripten always uses: the shortest digits that
// read back as the same number, as std::to_chars gives them.

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

_LIBCPP_BEGIN_NAMESPACE_STD

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    char text[64];
    int length = 0;
    for (int precision = 0; precision <= 17; ++precision) {
        length = format == chars_format::scientific
                     ? std::snprintf(text, sizeof text, "%.*e", precision, value)
                     : std::snprintf(text, sizeof text, "%.*g", precision + 1, value);
        if (std::strtod(text, nullptr) == value) {
            break;
        }
    }
    if (length < 0 || length > last - first) {
        return {last, errc::value_too_large};
    }
    std::copy(text, text + length, first);
    return {first + length, errc()};
}

inline to_chars_result to_chars(char* first, char* last, double value) {
    return to_chars(first, last, value, chars_format::general);
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    // No sign but minus, no space, no hexadecimal: the forms std::from_chars refuses.
    const char* start = first != last && *first == '-' ? first + 1 : first;
    if (start == last || *start == '+' || *start == ' ' ||
        (last - start > 1 && start[0] == '0' && (start[1] == 'x' || start[1] == 'X'))) {
        return {first, errc::invalid_argument};
    }
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, errc::invalid_argument};
    }
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) {
        return {stop, errc::result_out_of_range};
    }
    value = read;
    return {stop, errc()};
}

_LIBCPP_END_NAMESPACE_STD
