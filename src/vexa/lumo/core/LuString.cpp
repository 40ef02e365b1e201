#include "vexa/lumo/core/LuString.h"

#include "vexa/lumo/core/LuMisc.h"
#include "base/object/NumberText.h"
#include "base/object/Utf8Text.h"

#include <algorithm>
#include <cmath>

// A text without the separator gives one piece, and so does an empty text at a non-empty
// separator: "a,,b" at "," gives "a", "", "b", while "" gives a single "".
std::vector<std::string> LuString::split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // The empty separator needs its own branch: find would match it at start again and again
    // without moving on.
    if (separator.empty()) {
        for (std::string_view character : Utf8Text::characters(text)) {
            pieces.emplace_back(character);
        }
        return pieces;
    }
    std::size_t start = 0;
    for (std::size_t found = text.find(separator); found != std::string_view::npos;
         found = text.find(separator, start)) {
        pieces.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::string LuString::join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            joined += separator;
        }
        joined += pieces[i];
    }
    return joined;
}

// The scan resumes in the source text after the match, so inserted text is not searched again:
// replacing "a" by "aa" in "aba" ends with "aabaa".
std::string LuString::replaceAll(std::string_view text, std::string_view find,
                                 std::string_view replacement) {
    if (find.empty()) {
        return std::string(text);
    }
    std::string result;
    std::size_t start = 0;
    for (std::size_t found = text.find(find); found != std::string_view::npos;
         found = text.find(find, start)) {
        result.append(text.substr(start, found - start));
        result.append(replacement);
        start = found + find.size();
    }
    result.append(text.substr(start));
    return result;
}

// An empty list gives no text at all, whereas a single value gives exactly one, even when its text
// is empty.
std::vector<std::string> LuString::_textList(const DynValue& value) {
    std::vector<std::string> texts;
    if (value.isList()) {
        for (const DynValue& element : value.asList()) {
            texts.push_back(element.text());
        }
    } else {
        texts.push_back(value.text());
    }
    return texts;
}

bool LuString::_readsAsNumber(std::string_view character) {
    return !std::isnan(textToNumber(character));
}

// Stricter than _readsAsNumber: blanks and multi-byte characters are refused.
bool LuString::_isDigit(std::string_view character) {
    return character.size() == 1 && character[0] >= '0' && character[0] <= '9';
}

// Counts separators as pieces minus one: "a,b,c" at "," has 3 pieces, so 2. With the empty text to
// find, the gaps between characters are counted: "abc" gives 2.
int LuString::numberIn(std::string_view stringToCheck, std::string_view stringToFind) {
    // The split of the empty text at the empty separator has no piece at all.
    const std::size_t pieces = split(stringToCheck, stringToFind).size();
    return pieces == 0 ? 0 : static_cast<int>(pieces - 1);
}

DynValue LuString::getSection(std::string_view stringToCheck, std::string_view stringToCut,
                              int section) {
    const std::vector<std::string> pieces = split(stringToCheck, stringToCut);
    // The sign is tested before the cast, which would turn a negative section into a huge index.
    if (section < 0 || static_cast<std::size_t>(section) >= pieces.size()) {
        LuMisc::tError(
            "LuString", "getSection",
            DynValue::list({std::string(stringToCheck) + " , " + std::string(stringToCut) + " , " +
                                std::to_string(section),
                            "La section est en-dehors des limites."}));
        return "";
    }
    // The split keeps no more pieces than the text has characters.
    if (static_cast<std::size_t>(section) >= Utf8Text::length(stringToCheck)) {
        return DynValue::null();
    }
    return pieces[static_cast<std::size_t>(section)];
}

// Parts are removed one after another from the shrinking text, so a removal can create a match for
// a later part: "axbc" without "x" and then "ab" leaves "c".
std::string LuString::removeSection(std::string_view stringToCheck, const DynValue& stringToCut) {
    std::string result(stringToCheck);
    for (const std::string& part : _textList(stringToCut)) {
        result = replaceAll(result, part, "");
    }
    return result;
}

std::string LuString::removeSectionBetween(std::string_view stringToCheck,
                                           std::string_view stringToCut1,
                                           std::string_view stringToCut2,
                                           std::string_view stringToReplace) {
    // Turning the first mark into the second leaves a single separator, after which odd pieces are
    // those between marks: "a(b)c" becomes "a)b)c", then "a", "b", "c", and piece 1 is replaced.
    std::vector<std::string> pieces =
        split(replaceAll(stringToCheck, stringToCut1, stringToCut2), stringToCut2);
    for (std::size_t i = 1; i < pieces.size(); i += 2) {
        pieces[i] = stringToReplace;
    }
    return join(pieces, "");
}

std::string LuString::removeSectionAfter(std::string_view stringToCheck, int number,
                                         std::string_view mode, std::string_view stringToEnd) {
    const std::string_view separator = mode == "character"  ? std::string_view()
                                       : mode == "word"     ? std::string_view(" ")
                                       : mode == "sentence" ? std::string_view(".")
                                                            : mode;
    std::vector<std::string> units = split(stringToCheck, separator);
    // Compared as signed numbers, so that a negative number is not taken for a huge one. A text
    // with fewer units comes back without stringToEnd.
    if (static_cast<long long>(units.size()) < number) {
        return std::string(stringToCheck);
    }
    // Only shrinks, since there are at least number units here; zero or less keeps none and leaves
    // stringToEnd alone. "one two three" with 2 and "word" gives "one two...".
    units.resize(static_cast<std::size_t>(std::max(number, 0)));
    return join(units, separator) + std::string(stringToEnd);
}
