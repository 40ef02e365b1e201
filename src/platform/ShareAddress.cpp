/*
 * Builds the web addresses that open a share dialog with its texts filled in, passing each text
 * through the percent encoder so that it cannot break the query apart.
 */
#include "platform/ShareAddress.h"

#include <array>
#include <utility>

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
        // A plain char may be signed: a byte above 0x7F would then shift to a negative index into
        // HEX.
        const auto byte = static_cast<unsigned char>(letter);
        if (isUnreserved(byte)) {
            encoded += letter;
        } else {
            // The high half of the byte comes first: a space (0x20) gives "%20", and "é" (bytes C3
            // A9) gives "%C3%A9".
            encoded += '%';
            encoded += HEX[byte >> 4];
            encoded += HEX[byte & 0x0f];
        }
    }
    return encoded;
}

std::string feedDialogAddress(std::string_view applicationId, const FeedTexts& texts) {
    // An empty text still sends its key, as in "caption=". The link goes out twice, the second
    // time as the redirect target.
    const std::array<std::pair<std::string_view, std::string_view>, 8> query{{
        {"app_id", applicationId},
        {"name", texts.title},
        {"caption", texts.caption},
        {"message", texts.message},
        {"description", texts.description},
        {"link", texts.link},
        {"picture", texts.picture},
        {"redirect_uri", texts.link},
    }};
    std::string address = "https://www.facebook.com/dialog/feed";
    char separator = '?';
    for (const auto& [key, value] : query) {
        address += separator;
        address += key;
        address += '=';
        address += percentEncode(value);
        separator = '&';
    }
    return address;
}

std::string tweetAddress(std::string_view text) {
    return "https://twitter.com/intent/tweet?text=" + percentEncode(text);
}

} // namespace platform
