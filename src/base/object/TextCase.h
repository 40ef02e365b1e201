#pragma once

#include <string>
#include <string_view>

// Simple one-to-one case mapping of the Latin, Greek and Cyrillic letters, the alphabets of
// the texts the framework compares and formats. Other characters, and invalid bytes, are left
// as they are.
class TextCase {
public:
    static char32_t lower(char32_t codePoint);
    static char32_t upper(char32_t codePoint);
    static std::string toLower(std::string_view text);
    static std::string toUpper(std::string_view text);
};
