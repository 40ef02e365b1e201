#pragma once

#include "base/object/DynValue.h"

#include <string>
#include <string_view>
#include <vector>

// The framework's text operations. Texts are UTF-8; every operation that counts, cuts,
// reverses or compares characters works on Unicode code points (an invalid byte counts as one
// character). Where a parameter takes "one or a list" of texts, a single value counts as a
// list of one. No operation changes a text in place, and none throws.
class LuXMLElement;

class LuString {
public:
    // The pieces of `text` cut at every occurrence of `separator`, scanning from the start,
    // empty pieces included; the empty separator gives the single characters.
    static std::vector<std::string> split(std::string_view text, std::string_view separator);
    static std::string join(const std::vector<std::string>& pieces, std::string_view separator);
    // Every occurrence of `find` replaced by `replacement`; an empty `find` matches nothing.
    static std::string replaceAll(std::string_view text, std::string_view find,
                                  std::string_view replacement);

    // Counting and cutting.
    static int numberIn(std::string_view stringToCheck, std::string_view stringToFind);
    // Piece `section` of the split; null when every character is the separator and `section`
    // is the length; a report and the empty text when there is no such piece.
    static DynValue getSection(std::string_view stringToCheck, std::string_view stringToCut = "",
                               int section = 0);
    static std::string removeSection(std::string_view stringToCheck, const DynValue& stringToCut);
    static std::string removeSectionBetween(std::string_view stringToCheck,
                                            std::string_view stringToCut1,
                                            std::string_view stringToCut2,
                                            std::string_view stringToReplace = "");
    // `mode` is "character", "word" (split at blanks), "sentence" (split at ".") or itself the
    // separator of the units.
    static std::string removeSectionAfter(std::string_view stringToCheck, int number = 30,
                                          std::string_view mode = "character",
                                          std::string_view stringToEnd = "...");

    // Replacing and escaping.
    static std::string changeWith(std::string_view string, const DynValue& stringToChange,
                                  const DynValue& stringToReplace = "");
    static std::string changeToName(std::string_view string, bool accentuation = true);
    static std::string changeFromName(std::string_view string);
    static std::string changeToSpecial(std::string_view string);
    static std::string changeFromSpecial(std::string_view string);
    static std::string setNameCase(std::string_view string);

    // Building texts.
    static std::string addUnity(std::string_view stringToChange, std::string_view stringToAdd,
                                const DynValue& otherValue = "");
    static std::string setReverse(std::string_view string);
    static std::string setMultiple(std::string_view string, int number);
    static std::string setPaste(std::string_view string);
    // Chunks of `number` characters joined by `stringToCut`, counted from the end with `start`
    // "end". A chunk size below 1 leaves the text unchanged.
    static std::string setLoop(std::string_view stringToChange, std::string_view stringToCut,
                               int number, std::string_view start = "begin");

    // Random texts.
    static std::string getRandomKey(int number = 10);
    static std::string getRandomWord(int number = 10);
    static std::string getRandomHexadecimal(std::string_view red = "", std::string_view green = "",
                                            std::string_view blue = "", bool isDouble = false);

    // Conversions.
    static int changeColorToPercent(std::string_view string);
    static double changeToNumber(std::string_view string, bool end = true);
    static DynValue changePathToObject(const DynValue& path, const DynValue& object,
                                       bool error = true);
    static DynValue changeJSONToValue(std::string_view string);
    // Options `and` ("&"), `equal` ("=") and `conversion` (true), filled in place.
    static DynValue changeGetToObject(std::string_view string, const DynValue& param = {});

    // The bag of an XML text or parsed document (LuXMLDocument): attributes under "param", a
    // leaf's text under "contain", repeated child names numbered from 1. Null, after a
    // report, for text that is not well-formed XML or nests too deep.
    static DynValue changeXMLToObject(const DynValue& xml);
    static DynValue changeXMLToObject(const LuXMLElement& xml);
    // A conversion of each text as it is stored: the same bag as converting every text of the
    // plain one afterwards, without storing each text twice.
    using TextConversion = DynValue (*)(std::string_view text);
    static DynValue changeXMLToObject(const LuXMLElement& xml, TextConversion convertText);
    // Data files nest a few levels; the limit keeps hostile files off the C++ stack. The root
    // is the first level.
    static constexpr int MAX_XML_DEPTH = 256;
    // Reports a document nested deeper than the limit, as changeXMLToObject does; null.
    static DynValue reportXMLTooDeep();
    // 0 for a leaf (no child elements), else the number of child nodes.
    static int getXMLLength(const DynValue& xml);
    static int getXMLLength(const LuXMLElement& xml);

    // Alphabetical comparison in the collating order of LuCore::listAlphabetFull, case
    // ignored.
    static bool isFirstByAlphabet(std::string_view string1, std::string_view string2);
    // The ranks of a text's characters in the collating order, case ignored: comparing the
    // keys of two texts compares the texts, without reading them again.
    static std::vector<int> getAlphabetKey(std::string_view string);
    static bool isFirstByAlphabetKey(const std::vector<int>& key1, const std::vector<int>& key2);
    static std::string getFirstByAlphabet(std::string_view string1, std::string_view string2,
                                          bool first = true);
    static std::string getOrderByAlphabet(std::string_view string1, std::string_view string2,
                                          bool higher = true);

private:
    // The texts of a parameter that takes one text or a list of them, in their text form.
    static std::vector<std::string> _textList(const DynValue& value);
    // Whether one character reads as a number: a digit, or a blank (which reads as 0).
    static bool _readsAsNumber(std::string_view character);
    static bool _isDigit(std::string_view character);
};
