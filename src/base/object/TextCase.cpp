#include "base/object/TextCase.h"

#include "base/object/Utf8Text.h"

#include <cstdint>

namespace {

// Upper-case letters from `first` to `last` map to `first + delta`...; in an alternating range
// only every other code point, starting at `first`, is upper case and its lower case follows it.
struct CaseRange {
    char32_t first;
    char32_t last;
    std::int32_t delta;
    bool alternating;
};

constexpr CaseRange RANGES[] = {
    {0x41, 0x5A, 32, false},      // A-Z
    {0xC0, 0xD6, 32, false},      // À-Ö
    {0xD8, 0xDE, 32, false},      // Ø-Þ
    {0x100, 0x12F, 1, true},      // Ā-į
    {0x132, 0x137, 1, true},      // Ĳ-ķ
    {0x139, 0x148, 1, true},      // Ĺ-ň
    {0x14A, 0x177, 1, true},      // Ŋ-ŷ, Œ œ among them
    {0x178, 0x178, -0x79, false}, // Ÿ ÿ
    {0x179, 0x17E, 1, true},      // Ź-ž
    {0x386, 0x386, 0x26, false},  // Ά
    {0x388, 0x38A, 0x25, false},  // Έ-Ί
    {0x38C, 0x38C, 0x40, false},  // Ό
    {0x38E, 0x38F, 0x3F, false},  // Ύ Ώ
    {0x391, 0x3A1, 32, false},    // Α-Ρ
    {0x3A3, 0x3AB, 32, false},    // Σ-Ϋ
    {0x400, 0x40F, 80, false},    // Ѐ-Џ
    {0x410, 0x42F, 32, false},    // А-Я
    {0x460, 0x481, 1, true},      // Ѡ-ҁ
    {0x48A, 0x4BF, 1, true},      // Ҋ-ҿ
    {0x4C0, 0x4C0, 15, false},    // Ӏ
    {0x4C1, 0x4CE, 1, true},      // Ӂ-ӎ
    {0x4D0, 0x52F, 1, true},      // Ӑ-ԯ
};

bool isUpperIn(const CaseRange& range, char32_t codePoint) {
    return codePoint >= range.first && codePoint <= range.last &&
           (!range.alternating || (codePoint - range.first) % 2 == 0);
}

template <class Map> std::string mapText(std::string_view text, Map map) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Text::Character character = Utf8Text::characterAt(text, at);
        if (character.valid) {
            result += Utf8Text::encode(map(character.codePoint));
        } else {
            result += character.bytes;
        }
        at += character.bytes.size();
    }
    return result;
}

} // namespace

char32_t TextCase::lower(char32_t codePoint) {
    for (const CaseRange& range : RANGES) {
        if (isUpperIn(range, codePoint)) {
            return static_cast<char32_t>(static_cast<std::int32_t>(codePoint) + range.delta);
        }
    }
    return codePoint;
}

char32_t TextCase::upper(char32_t codePoint) {
    for (const CaseRange& range : RANGES) {
        const auto candidate =
            static_cast<char32_t>(static_cast<std::int32_t>(codePoint) - range.delta);
        if (isUpperIn(range, candidate)) {
            return candidate;
        }
    }
    return codePoint;
}

std::string TextCase::toLower(std::string_view text) {
    return mapText(text, lower);
}

std::string TextCase::toUpper(std::string_view text) {
    return mapText(text, upper);
}
