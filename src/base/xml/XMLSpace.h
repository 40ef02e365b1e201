#pragma once

#include <algorithm>
#include <string_view>

// The white space of XML: space, tab, carriage return and line feed.
inline bool isXMLSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

inline bool isXMLBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), isXMLSpace);
}

// `text` without its white space at both ends.
inline std::string_view trimmedOfXMLSpace(std::string_view text) {
    while (!text.empty() && isXMLSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isXMLSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}
