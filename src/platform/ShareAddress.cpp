/*
 * Builds web addresses with a query, encoding the values byte by byte so that characters such as
 * '&' or '=' in them cannot end a value early.
 */
#include "platform/ShareAddress.h"

namespace platform {

namespace {
bool isUnreserved(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}
} // namespace

std::string percentEncode(std::string_view text) {
    constexpr std::string_view HEX = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char letter : text) {
        // Unsigned, so that bytes from 0x80 up give table indexes from 0 to 15: "é" in UTF-8
        // becomes %C3%A9.
        const auto byte = static_cast<unsigned char>(letter);
        if (isUnreserved(byte)) {
            encoded += letter;
        } else {
            encoded += '%';
            encoded += HEX[byte >> 4];
            encoded += HEX[byte & 0x0f];
        }
    }
    return encoded;
}

std::string
addressWithQuery(std::string_view page,
                 const std::vector<std::pair<std::string_view, std::string_view>>& parameters) {
    std::string address(page);
    // Keys are copied as they stand, and `page` must not have a query yet. Without parameters it
    // is returned unchanged.
    char separator = '?';
    for (const auto& [key, value] : parameters) {
        address += separator;
        address += key;
        address += '=';
        address += percentEncode(value);
        separator = '&';
    }
    return address;
}

} // namespace platform
