/*
 * Turns combinations into storage rows and back: makeKey and sequenceOf handle the ordered key,
 * stored and fromStored the value.
 */
#include "appRun_ZZZ/ZZZStoredCombination.h"

#include <charconv>
#include <cstdio>

std::string ZZZStoredCombination::makeKey(std::uint64_t sequence, std::string_view token) {
    char digits[24];
    // The zeros in front make text order match number order: 42 becomes "0000000000000042" and
    // sorts before 100. Sixteen is a minimum width, and the longest 64-bit number, twenty digits,
    // still fits the buffer.
    std::snprintf(digits, sizeof digits, "%016llu", static_cast<unsigned long long>(sequence));
    return std::string(digits) + "-" + std::string(token);
}

std::uint64_t ZZZStoredCombination::sequenceOf(std::string_view key) {
    std::uint64_t sequence = 0;
    // Reading stops at the dash, so "0000000000000042-a" gives 42. A number too large for 64 bits
    // gives 0.
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), sequence);
    return error == std::errc() && end != key.data() ? sequence : 0;
}

DynValue ZZZStoredCombination::stored() const {
    return DynValue::list({entries[0], entries[1], entries[2], mediaShown});
}

std::optional<ZZZStoredCombination> ZZZStoredCombination::fromStored(std::string key,
                                                                     const DynValue& value) {
    if (!value.isList()) {
        return std::nullopt;
    }
    const dyn::List& row = value.asList();
    const bool sized = row.size() == 3 || (row.size() == 4 && row[3].isBoolean());
    if (!sized || !row[0].isText() || !row[1].isText() || !row[2].isText()) {
        return std::nullopt;
    }
    // A row of three has no flag and counts as having shown its media.
    return ZZZStoredCombination{std::move(key),
                                {row[0].text(), row[1].text(), row[2].text()},
                                row.size() == 3 || row[3].truthy()};
}
