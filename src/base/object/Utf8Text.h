#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The characters of a UTF-8 text, as Unicode code points. A byte that does not begin a
// well-formed sequence (stray continuation, overlong form, surrogate, truncated sequence) is a
// character of its own, so any byte string is counted, cut and reversed without reading past
// its end.
class Utf8Text {
public:
    struct Character {
        std::string_view bytes;
        // The code point; for an invalid byte, 0xDC00 plus the byte (a value no well-formed
        // sequence decodes to), so that such characters still compare by their byte.
        char32_t codePoint;
        bool valid;
    };

    // The character that begins at byte `at` (which must be inside the text).
    static Character characterAt(std::string_view text, std::size_t at);
    // Every character in order, as views into `text`.
    static std::vector<std::string_view> characters(std::string_view text);
    static std::size_t length(std::string_view text);
    // `count` characters from character `start`; shorter at the end of the text.
    static std::string substring(std::string_view text, std::size_t start,
                                 std::size_t count = std::string_view::npos);
    static std::string encode(char32_t codePoint);
};
