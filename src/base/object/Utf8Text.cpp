/*
 * Splits a byte string into UTF-8 characters by checking each sequence against the range its lead
 * byte allows, and writes a single code point back as bytes. characterAt() does the decoding;
 * characters(), length() and substring() walk the text by adding the size of the bytes it returns.
 * That size is at least 1 even for an invalid byte, so the walks move forward and end.
 */
#include "base/object/Utf8Text.h"

namespace {

// Added to a byte from 0x80 to 0xFF this gives 0xDC80 to 0xDCFF, surrogates that the 0xED rule
// keeps well-formed text from producing.
constexpr char32_t INVALID_BYTE_BASE = 0xDC00;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed sequence a lead byte starts, and the allowed range of the
// second byte (which rules out overlong forms, surrogates and code points past U+10FFFF).
struct LeadRule {
    std::size_t length;
    unsigned char secondLow;
    unsigned char secondHigh;
};

LeadRule leadRule(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    if (lead == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    // Tested before the general 0xE1 to 0xEF range, which would let surrogates such as ED A0 80
    // through.
    if (lead == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (lead >= 0xE1 && lead <= 0xEF) {
        return {3, 0x80, 0xBF};
    }
    if (lead == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (lead >= 0xF1 && lead <= 0xF3) {
        return {4, 0x80, 0xBF};
    }
    if (lead == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    // Length 0 marks a byte that cannot lead: a continuation byte, 0xC0, 0xC1, or 0xF5 and above.
    return {0, 0, 0};
}

} // namespace

Utf8Text::Character Utf8Text::characterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {text.substr(at, 1), lead, true};
    }
    const Character invalid{text.substr(at, 1), INVALID_BYTE_BASE + lead, false};
    const LeadRule rule = leadRule(lead);
    // Checked before a further byte is read, so a sequence cut off by the end of the text is
    // invalid.
    if (rule.length == 0 || text.size() - at < rule.length) {
        return invalid;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < rule.secondLow || second > rule.secondHigh) {
        return invalid;
    }
    // The mask keeps the lead's payload bits: for C3 A9 it is 0x1F, leaving 3, and the loop makes
    // (3 << 6) | 0x29 = 0xE9.
    char32_t codePoint = lead & (0xFF >> (rule.length + 1));
    for (std::size_t i = 1; i < rule.length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte)) {
            return invalid;
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    return {text.substr(at, rule.length), codePoint, true};
}

std::vector<std::string_view> Utf8Text::characters(std::string_view text) {
    std::vector<std::string_view> result;
    for (std::size_t at = 0; at < text.size();) {
        std::string_view bytes = characterAt(text, at).bytes;
        result.push_back(bytes);
        at += bytes.size();
    }
    return result;
}

std::size_t Utf8Text::length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += characterAt(text, at).bytes.size()) {
        ++count;
    }
    return count;
}

std::string Utf8Text::substring(std::string_view text, std::size_t start, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t skipped = 0; skipped < start && at < text.size(); ++skipped) {
        at += characterAt(text, at).bytes.size();
    }
    // With a start past the end, both positions equal the text's size and the result is empty.
    std::size_t end = at;
    for (std::size_t taken = 0; taken < count && end < text.size(); ++taken) {
        end += characterAt(text, end).bytes.size();
    }
    return std::string(text.substr(at, end - at));
}

std::string Utf8Text::encode(char32_t codePoint) {
    std::string bytes;
    if (codePoint < 0x80) {
        bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes += static_cast<char>(0xC0 | (codePoint >> 6));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // For example, 0x20AC becomes E2 82 AC.
        bytes += static_cast<char>(0xE0 | (codePoint >> 12));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (codePoint >> 18));
        bytes += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return bytes;
}
