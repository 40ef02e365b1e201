/*
 * Decides by plain character tests which addresses and host names are acceptable, and words the
 * report for a refused address. The host check takes the port off first and then walks the labels
 * from left to right, while the address check looks only at the scheme and at forbidden
 * characters. Nothing is parsed further or looked up, and no state is kept.
 */
#include "platform/WebAddress.h"

#include <algorithm>
#include <array>
#include <string>

namespace platform {

namespace {
// `prefix` must be in lower case, since only the letters of `text` are folded, and only A to Z.
// The size test comes first because std::equal reads as many characters of `text` as the prefix
// has.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char wanted, char found) {
               return wanted == (found >= 'A' && found <= 'Z' ? found - 'A' + 'a' : found);
           });
}

bool isBlankOrControl(char letter) {
    // Where char is signed, bytes from 0x80 up are negative and would count as control characters
    // without this cast; with it, UTF-8 text passes.
    const auto code = static_cast<unsigned char>(letter);
    return code <= ' ' || code == 0x7f;
}
bool isLetterOrDigit(char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') ||
           (letter >= '0' && letter <= '9');
}

bool isLabel(std::string_view label) {
    return !label.empty() && label.size() <= 63 && isLetterOrDigit(label.front()) &&
           isLetterOrDigit(label.back()) &&
           std::all_of(label.begin(), label.end(),
                       [](char letter) { return isLetterOrDigit(letter) || letter == '-'; });
}

// Five digits at most keep std::stoi within the range of int, so it cannot throw: 99999 is
// converted and then refused, 65535 passes.
bool isPort(std::string_view port) {
    return !port.empty() && port.size() <= 5 &&
           std::all_of(port.begin(), port.end(),
                       [](char digit) { return digit >= '0' && digit <= '9'; }) &&
           std::stoi(std::string(port)) <= 65535;
}
} // namespace

bool isHostName(std::string_view host) {
    const std::size_t colon = host.find(':');
    if (colon != std::string_view::npos && !isPort(host.substr(colon + 1))) {
        return false;
    }
    std::string_view name = host.substr(0, colon);
    if (name.empty() || name.size() > 253) {
        return false;
    }
    // For "fosstodon.org" the first turn checks "fosstodon" and drops it with its dot, and the
    // second finds no dot, checks "org" and ends. A leading, doubled or trailing dot leaves an
    // empty label, which isLabel refuses.
    for (std::size_t dot = name.find('.');; dot = name.find('.')) {
        if (!isLabel(name.substr(0, dot))) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        name.remove_prefix(dot + 1);
    }
}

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
