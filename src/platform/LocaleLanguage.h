#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The two-letter language code of a locale name such as "fr", "fr_FR.UTF-8", "en-US" or
// "pt_BR@euro", in lower case; nothing for "C", "POSIX", an empty name or one that does not
// start with a two-letter code.
std::optional<std::string> languageOfLocale(std::string_view locale);

} // namespace platform
