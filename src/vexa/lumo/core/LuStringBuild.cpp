/*
 * Derives new texts from given ones by adding a missing suffix, reversing, repeating, counting up
 * a trailing number or inserting a separator at regular distances.
 */
#include "vexa/lumo/core/LuString.h"
#include "base/object/NumberText.h"
#include "base/object/Utf8Text.h"

#include <cmath>
std::string LuString::addUnity(std::string_view stringToChange, std::string_view stringToAdd,
                               const DynValue& otherValue) {
    // A truthy `otherValue` takes the place of stringToAdd as what to look for. One guard found
    // anywhere in the text stops the addition: with "px", "12" becomes "12px" and "12px" stays.
    const std::vector<std::string> guards =
        otherValue.truthy() ? _textList(otherValue)
                            : std::vector<std::string>{std::string(stringToAdd)};
    for (const std::string& guard : guards) {
        if (stringToChange.find(guard) != std::string_view::npos) {
            return std::string(stringToChange);
        }
    }
    return std::string(stringToChange) + std::string(stringToAdd);
}

std::string LuString::setReverse(std::string_view string) {
    const std::vector<std::string_view> characters = Utf8Text::characters(string);
    std::string reversed;
    reversed.reserve(string.size());
    // Goes back by whole characters, so the bytes of a multi-byte UTF-8 character keep their
    // order.
    for (auto character = characters.rbegin(); character != characters.rend(); ++character) {
        reversed += *character;
    }
    return reversed;
}

std::string LuString::setMultiple(std::string_view string, int number) {
    std::string repeated;
    // Zero or a negative number gives the empty text.
    for (int i = 0; i < number; ++i) {
        repeated += string;
    }
    return repeated;
}

std::string LuString::setPaste(std::string_view string) {
    const std::vector<std::string_view> characters = Utf8Text::characters(string);
    // Walks back over the trailing run that reads as a number: "photo9" becomes "photo10". The run
    // passes through a number, so "a07" becomes "a8".
    std::size_t runStart = characters.size();
    while (runStart > 0 && _readsAsNumber(characters[runStart - 1])) {
        --runStart;
    }
    if (runStart == characters.size()) {
        return std::string(string) + "1";
    }
    auto runText = [&](std::size_t from) {
        std::string text;
        for (std::size_t i = from; i < characters.size(); ++i) {
            text += characters[i];
        }
        return text;
    };
    // A run with blanks between its digits ("1 2") reads as no number: the number is then the
    // part of the run from its last digit that follows a blank.
    if (std::isnan(textToNumber(runText(runStart)))) {
        // For "1 2" the run shrinks to " 2", which is a number but begins with a blank, then to
        // "2". The digit test leaves the blank in the prefix, and the result is "1 3".
        while (std::isnan(textToNumber(runText(runStart))) || !_isDigit(characters[runStart])) {
            ++runStart;
        }
    }
    // runStart counts characters while substr takes bytes, hence the subtraction of byte sizes.
    const std::size_t prefixBytes = string.size() - runText(runStart).size();
    return std::string(string.substr(0, prefixBytes)) +
           numberToText(textToNumber(runText(runStart)) + 1);
}

std::string LuString::setLoop(std::string_view stringToChange, std::string_view stringToCut,
                              int number, std::string_view start) {
    // This also keeps a chunk of zero away from the modulo below.
    if (number < 1) {
        return std::string(stringToChange);
    }
    const std::vector<std::string_view> characters = Utf8Text::characters(stringToChange);
    const auto chunk = static_cast<std::size_t>(number);
    // Counted from the end, the first chunk holds what is left over.
    const std::size_t firstChunk =
        start == "end" && characters.size() % chunk != 0 ? characters.size() % chunk : chunk;
    std::string result;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // With "1234567", "," and chunks of 3, counting from the end gives a first chunk of 1 and
        // "1,234,567"; otherwise the result is "123,456,7".
        if (i >= firstChunk && (i - firstChunk) % chunk == 0) {
            result += stringToCut;
        }
        result += characters[i];
    }
    return result;
}
