#include "vexa/lumo/core/LuCore.h"

#include "base/object/StaticReset.h"

namespace {

const StaticReset::Registration forgetsTheStage(&LuCore::reset);

dyn::ObjectRef currentStage;
dyn::ObjectRef currentRoot;

// The box-drawing block, U+2500 to U+257F, as UTF-8: the symbols of listSpecial.
std::string boxDrawingSymbol(int index) {
    const int codePoint = 0x2500 + index;
    std::string symbol;
    // Three-byte UTF-8: four bits of the code point go into the first byte and six into each of
    // the others. Index 0, U+2500, gives E2 94 80.
    symbol += static_cast<char>(0xE0 | (codePoint >> 12));
    symbol += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    symbol += static_cast<char>(0x80 | (codePoint & 0x3F));
    return symbol;
}

std::vector<std::string> singleCharacters(char first, char last) {
    std::vector<std::string> characters;
    // `last` must lie below the largest char value, or the loop condition could not turn false.
    for (char c = first; c <= last; ++c) {
        characters.emplace_back(1, c);
    }
    return characters;
}

LuCharacterTable buildSpecial() {
    LuCharacterTable table;
    for (const auto& range :
         {singleCharacters('a', 'z'), singleCharacters('A', 'Z'), singleCharacters('0', '9')}) {
        table.prev.insert(table.prev.end(), range.begin(), range.end());
    }
    for (const char* character :
         {"à", "â",  "ä", "ç", "é", "è", "ê",  "ë", "î", "ï", "ô", "ö", "œ", "ù", "û", "ü", "ÿ",
          "À", "Â",  "Ä", "Ç", "É", "È", "Ê",  "Ë", "Î", "Ï", "Ô", "Ö", "Œ", "Ù", "Û", "Ü", "Ÿ",
          "!", "\"", "#", "$", "%", "&", "'",  "(", ")", "*", "+", ",", "-", ".", "/", ":", ";",
          "<", "=",  ">", "?", "@", "[", "\\", "]", "^", "_", "{", "|", "}", "€"}) {
        table.prev.emplace_back(character);
    }
    // The symbol follows from the position alone: "a" at 0 gets U+2500, "A" at 26 gets U+251A and
    // "0" at 52 gets U+2534. Inserting a character in the middle would shift the later symbols,
    // and texts escaped before would restore wrongly. The 127 characters end at U+257E, so the
    // block has room for one more.
    for (int index = 0; index < static_cast<int>(table.prev.size()); ++index) {
        table.next.push_back(boxDrawingSymbol(index));
    }
    return table;
}

} // namespace

void LuCore::reset() {
    currentStage = nullptr;
    currentRoot = nullptr;
    valueTraceEffect = "";
    triggerTraceExplain = true;
    triggerTraceSilence = false;
}

void LuCore::setStage(dyn::ObjectRef stage) {
    currentStage = std::move(stage);
}
const dyn::ObjectRef& LuCore::stage() {
    return currentStage;
}
void LuCore::setRoot(dyn::ObjectRef root) {
    currentRoot = std::move(root);
}
const dyn::ObjectRef& LuCore::root() {
    return currentRoot;
}

const std::vector<std::string>& LuCore::listAlphabet() {
    static const std::vector<std::string> list = singleCharacters('a', 'z');
    return list;
}

const std::vector<std::string>& LuCore::listHexadecimal() {
    // The index of each digit is its value, so "A" stands at 10.
    static const std::vector<std::string> list = {"0", "1", "2", "3", "4", "5", "6", "7",
                                                  "8", "9", "A", "B", "C", "D", "E", "F"};
    return list;
}

const std::vector<std::string>& LuCore::listAlphabetFull() {
    // Digits come first, then lowercase letters with each accented form right after its base
    // letter, then the space and the signs. Capitals are not listed.
    static const std::vector<std::string> list = {
        "0", "1", "2", "3", "4", "5", "6",  "7", "8", "9", "a", "à", "â", "ä", "b",
        "c", "ç", "d", "e", "é", "è", "ê",  "ë", "f", "g", "h", "i", "î", "ï", "j",
        "k", "l", "m", "n", "o", "ô", "ö",  "œ", "p", "q", "r", "s", "t", "u", "ù",
        "û", "ü", "v", "w", "x", "y", "z",  " ", "-", "_", "+", "/", "*", ".", ",",
        ";", ":", "!", "?", "$", "€", "\"", "'", "(", ")", "#", "@", "£", "&", "|"};
    return list;
}

const LuCharacterTable& LuCore::listName() {
    // The replacements use just letters, digits and underscores, none of which is in the first
    // list, so a later pair cannot escape the result of an earlier one. A new pair has to keep to
    // this.
    static const LuCharacterTable table = {
        {".", ",", "'", "’", "\"", "-", "+", "/", "*", "=", "\\", ";", ":",  " ",
         "!", "&", "?", "(", ")",  "[", "]", "{", "}", "$", ">",  "<", "\r", "\n"},
        {"__POINT__", "__VIRGU__", "__GUILL__", "__GUILLa__", "__GUILL2__", "__MOINS__",
         "__PLUS__",  "__SLASH__", "__MULTI__", "__EGAL__",   "__ASLASH__", "__POVIR__",
         "__DEUPO__", "__SPACE__", "__EXCLA__", "__ET__",     "__INTER__",  "__OUPAR__",
         "__FEPAR__", "__OUCRO__", "__FECRO__", "__OUACC__",  "__FEACC__",  "__DOLAR__",
         "__SUPER__", "__INFER__", "__RETCR__", "__RETCN__"}};
    return table;
}

const LuCharacterTable& LuCore::listNameAccent() {
    // Case matters inside the replacements: "__E1__" restores É and "__e1__" restores é, so
    // changing the case of an escaped text changes its letters.
    static const LuCharacterTable table = {
        {"É", "È", "Ê", "Ë", "é", "è", "ê", "ë", "À", "Â", "Ä", "à", "â", "ä",
         "Î", "Ï", "î", "ï", "Ô", "Ö", "ô", "ö", "Û", "Ü", "û", "ü", "ù"},
        {"__E1__", "__E2__", "__E3__", "__E4__", "__e1__", "__e2__", "__e3__", "__e4__", "__A1__",
         "__A2__", "__A3__", "__a1__", "__a2__", "__a3__", "__I1__", "__I2__", "__i1__", "__i2__",
         "__O1__", "__O2__", "__o1__", "__o2__", "__U1__", "__U2__", "__u1__", "__u2__", "__u3__"}};
    return table;
}

const LuCharacterTable& LuCore::listSpecial() {
    static const LuCharacterTable table = buildSpecial();
    return table;
}

const std::vector<std::string>& LuCore::listObjectExtract() {
    static const std::vector<std::string> list = {"x",     "y",      "rotation", "alpha", "visible",
                                                  "width", "height", "scaleX",   "scaleY"};
    return list;
}
