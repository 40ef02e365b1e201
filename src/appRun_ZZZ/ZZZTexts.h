#pragma once

#include <string>
#include <string_view>

// The screen's texts in the current language, from the text store.
namespace ZZZTexts {

// The text of `key`; "" when the language has none.
std::string of(std::string_view key);
// The alert of `text`: its title before the first ";", its message after it, the spaces around
// the separator kept.
void showAlert(const std::string& text);

} // namespace ZZZTexts
