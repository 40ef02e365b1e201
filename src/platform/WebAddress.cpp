/*
 * Decides by scheme and characters whether an address may go to the browser, and words the log
 * line for one that may not; both share one test for control characters.
 */
#include "platform/WebAddress.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char wanted, char found) {
               // Just the address is folded to lower case, so prefixes must be written in lower
               // case.
               return wanted == (found >= 'A' && found <= 'Z' ? found - 'A' + 'a' : found);
           });
}

bool isBlankOrControl(char letter) {
    // Without the cast, bytes above 0x7f would be negative where char is signed, and count as
    // control characters.
    const auto code = static_cast<unsigned char>(letter);
    return code <= ' ' || code == 0x7f;
}
} // namespace

bool isWebAddress(std::string_view address) {
    constexpr std::array<std::string_view, 2> SCHEMES = {"http://", "https://"};
    const bool webScheme =
        std::any_of(SCHEMES.begin(), SCHEMES.end(), [&](std::string_view scheme) {
            return startsWithIgnoringCase(address, scheme) && address.size() > scheme.size();
        });
    return webScheme && std::none_of(address.begin(), address.end(), isBlankOrControl);
}

std::string refusedAddressReport(std::string_view address) {
    std::string shown(address);
    std::replace_if(
        shown.begin(), shown.end(),
        [](char letter) { return letter != ' ' && isBlankOrControl(letter); }, '?');
    return "zibbo: address not opened, only http and https addresses are: \"" + shown + "\"";
}

} // namespace platform
