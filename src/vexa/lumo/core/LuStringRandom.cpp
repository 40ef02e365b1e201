/*
 * Makes random keys, pronounceable words and hexadecimal colour texts. The entries come from the
 * tables of LuCore through randomEntry(), and the numbers from LuNumber.
 */
#include "vexa/lumo/core/LuCore.h"
#include "vexa/lumo/core/LuNumber.h"
#include "vexa/lumo/core/LuString.h"

#include <string_view>

namespace {

// The table must hold at least one entry: size() - 1 is unsigned and has no value below zero.
const std::string& randomEntry(const std::vector<std::string>& table) {
    const double index = LuNumber::getRandomRounded(0, static_cast<double>(table.size() - 1));
    return table[static_cast<std::size_t>(index)];
}

// Only a single lower-case letter can be a vowel here.
bool isVowel(std::string_view letter) {
    return letter.size() == 1 &&
           std::string_view("aeiouy").find(letter[0]) != std::string_view::npos;
}

// A given "f" becomes "ff" when doubled, else "f" and a random digit; an empty one starts from a
// random digit.
std::string channel(std::string_view given, bool isDouble) {
    std::string digits =
        given.empty() ? randomEntry(LuCore::listHexadecimal()) : std::string(given);
    return isDouble ? digits + digits : digits + randomEntry(LuCore::listHexadecimal());
}

} // namespace

// Zero or a negative number gives "_" alone.
std::string LuString::getRandomKey(int number) {
    std::string key = "_";
    for (int i = 0; i < number; ++i) {
        key += LuNumber::changeToString(LuNumber::getRandomRounded(0, 99), 2) + "_";
    }
    return key;
}

std::string LuString::getRandomWord(int number) {
    std::string word;
    for (int position = 0; position < number; ++position) {
        const bool wantVowel = position % 2 == 1;
        std::string letter;
        // Letters are redrawn until the kind fits, consonant at even positions and vowel at odd
        // ones, so the alphabet table must offer both kinds.
        do {
            letter = randomEntry(LuCore::listAlphabet());
        } while (isVowel(letter) != wantVowel);
        word += letter;
    }
    return word;
}

std::string LuString::getRandomHexadecimal(std::string_view red, std::string_view green,
                                           std::string_view blue, bool isDouble) {
    return channel(red, isDouble) + channel(green, isDouble) + channel(blue, isDouble);
}
