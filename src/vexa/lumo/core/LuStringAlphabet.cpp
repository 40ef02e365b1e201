#include "vexa/lumo/core/LuCore.h"
#include "vexa/lumo/core/LuString.h"
#include "vexa/lumo/core/object/TextCase.h"
#include "vexa/lumo/core/object/Utf8Text.h"

#include <unordered_map>

namespace {

// The rank of a character in the collating order; -1 (before every listed character) for a
// character the order does not list.
int rank(std::string_view character) {
    static const std::unordered_map<std::string_view, int> ranks = [] {
        std::unordered_map<std::string_view, int> table;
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

bool LuString::isFirstByAlphabet(std::string_view string1, std::string_view string2) {
    const std::string lower1 = TextCase::toLower(string1);
    const std::string lower2 = TextCase::toLower(string2);
    const std::vector<std::string_view> characters1 = Utf8Text::characters(lower1);
    const std::vector<std::string_view> characters2 = Utf8Text::characters(lower2);
    for (std::size_t i = 0; i < characters1.size(); ++i) {
        if (i >= characters2.size()) {
            return false;
        }
        const int rank1 = rank(characters1[i]);
        const int rank2 = rank(characters2[i]);
        if (rank1 != rank2) {
            return rank1 < rank2;
        }
    }
    return true;
}

std::string LuString::getFirstByAlphabet(std::string_view string1, std::string_view string2,
                                         bool first) {
    return std::string(isFirstByAlphabet(string1, string2) == first ? string1 : string2);
}

std::string LuString::getOrderByAlphabet(std::string_view string1, std::string_view string2,
                                         bool higher) {
    return getFirstByAlphabet(string1, string2, higher);
}
