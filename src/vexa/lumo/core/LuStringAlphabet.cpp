/*
 * Orders texts by a custom alphabet instead of by byte value: a text is lowercased, cut into UTF-8
 * characters and turned into a list of ranks, and two such lists are then compared rank by rank.
 */
#include "vexa/lumo/core/LuCore.h"
#include "vexa/lumo/core/LuString.h"
#include "base/object/TextCase.h"
#include "base/object/Utf8Text.h"

#include <unordered_map>

namespace {

// The rank of a character in the collating order; -1 (before every listed character) for a
// character the order does not list.
int rank(std::string_view character) {
    static const std::unordered_map<std::string_view, int> ranks = [] {
        std::unordered_map<std::string_view, int> table;
        // The keys of the map are views into the strings of this list, so the list has to outlive
        // the map and stay unchanged.
        const std::vector<std::string>& order = LuCore::listAlphabetFull();
        for (std::size_t i = 0; i < order.size(); ++i) {
            table.emplace(order[i], static_cast<int>(i));
        }
        return table;
    }();
    const auto found = ranks.find(character);
    return found == ranks.end() ? -1 : found->second;
}

} // namespace

std::vector<int> LuString::getAlphabetKey(std::string_view string) {
    const std::string lower = TextCase::toLower(string);
    std::vector<int> key;
    for (std::string_view character : Utf8Text::characters(lower)) {
        key.push_back(rank(character));
    }
    return key;
}

// A key that is a prefix of the other comes first, and equal keys give true: [3, 5] against [3, 5,
// 1] is true, the reverse is false.
bool LuString::isFirstByAlphabetKey(const std::vector<int>& key1, const std::vector<int>& key2) {
    for (std::size_t i = 0; i < key1.size(); ++i) {
        if (i >= key2.size()) {
            return false;
        }
        if (key1[i] != key2[i]) {
            return key1[i] < key2[i];
        }
    }
    return true;
}

bool LuString::isFirstByAlphabet(std::string_view string1, std::string_view string2) {
    return isFirstByAlphabetKey(getAlphabetKey(string1), getAlphabetKey(string2));
}

// When the two keys are equal, `first` true gives string1 and false gives string2.
std::string LuString::getFirstByAlphabet(std::string_view string1, std::string_view string2,
                                         bool first) {
    return std::string(isFirstByAlphabet(string1, string2) == first ? string1 : string2);
}

std::string LuString::getOrderByAlphabet(std::string_view string1, std::string_view string2,
                                         bool higher) {
    return getFirstByAlphabet(string1, string2, higher);
}
