/*
 * Takes the language from the front of a locale name, in lower case.
 */
#include "platform/LocaleLanguage.h"

namespace platform {

std::optional<std::string> languageOfLocale(std::string_view locale) {
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    // "en_US" and "EN" both give "en"; "C" is too short, and "fil_PH" is refused for its third
    // letter rather than cut to "fi".
    if (locale.size() < 2 || !isLetter(locale[0]) || !isLetter(locale[1]) ||
        (locale.size() > 2 && isLetter(locale[2]))) {
        return std::nullopt;
    }
    std::string code;
    for (char c : locale.substr(0, 2)) {
        code += c >= 'a' ? c : static_cast<char>(c - 'A' + 'a');
    }
    return code;
}

} // namespace platform
