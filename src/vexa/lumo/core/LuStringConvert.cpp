/*
 * Turns texts into other values: a number picked out of a text, the value that a path leads to, or
 * a bag made from name and value pairs.
 */
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuNumber.h"
#include "vexa/lumo/core/LuObject.h"
#include "vexa/lumo/core/LuString.h"
#include "base/object/FrameworkObject.h"
#include "base/object/NumberText.h"
#include "base/object/Utf8Text.h"

#include <algorithm>
#include <cmath>

namespace {

// One step of a walk along a path: a key of a bag or an object, or an index of a list.
DynValue step(const DynValue& current, const std::string& key) {
    if (current.isList()) {
        const double index = textToNumber(key);
        const dyn::List& list = current.asList();
        // The number has to give back the very same text, so "1" is taken as an index while "01"
        // and " 1" are not.
        if (!key.empty() && numberToText(index) == key && index >= 0 &&
            index < static_cast<double>(list.size())) {
            return list[static_cast<std::size_t>(index)];
        }
        return {};
    }
    // On a value that is neither a bag nor an object this gives undefined, so a walk can run on to
    // its last key after a missing step.
    return current.get(key);
}

} // namespace

int LuString::changeColorToPercent(std::string_view string) {
    return LuNumber::changeColorToPercent(string);
}

// Reads the first run of number characters, or the last one when `end` is set: "a12b34" gives 12
// or 34. A run without digits gives 0.
double LuString::changeToNumber(std::string_view string, bool end) {
    std::vector<std::string_view> characters = Utf8Text::characters(string);
    if (end) {
        std::reverse(characters.begin(), characters.end());
    }
    std::size_t at = 0;
    while (at < characters.size() && !_readsAsNumber(characters[at])) {
        ++at;
    }
    std::vector<std::string_view> digits;
    for (; at < characters.size() && _readsAsNumber(characters[at]); ++at) {
        // Blanks within the run are dropped, so "1 234" reads as 1234.
        if (_isDigit(characters[at])) {
            digits.push_back(characters[at]);
        }
    }
    if (digits.empty()) {
        return 0;
    }
    if (end) {
        // The digits were collected backwards: 4, 3 has to become 34 again.
        std::reverse(digits.begin(), digits.end());
    }
    std::string number;
    for (std::string_view digit : digits) {
        number += digit;
    }
    return textToNumber(number);
}

// The path is a list of keys or a text cut at its dots; a falsy path gives the object itself. A
// null found at the end counts as not found: the result is then undefined, or null after a report
// when `error` is set.
DynValue LuString::changePathToObject(const DynValue& path, const DynValue& object, bool error) {
    std::vector<std::string> keys;
    if (path.isList()) {
        keys = _textList(path);
    } else if (path.truthy()) {
        keys = split(path.text(), ".");
    }
    if (keys.empty()) {
        return object;
    }
    DynValue current = object;
    for (const std::string& key : keys) {
        current = step(current, key);
    }
    if (!current.isNullish()) {
        return current;
    }
    if (!error) {
        return {};
    }
    LuMisc::tError("MiscTools", "GetChemin",
                   "Le chemin d'accés : « " + join(keys, ",") + " » est introuvable sur " +
                       object.text());
    return DynValue::null();
}

DynValue LuString::changeGetToObject(std::string_view string, const DynValue& param) {
    const DynValue options = LuObject::defineByDefault(
        param, DynValue::bag({{"and", "&"}, {"equal", "="}, {"conversion", true}}));
    const std::string pairSeparator = options.get("and").text();
    const std::string equal = options.get("equal").text();
    const bool conversion = options.get("conversion").truthy();
    DynValue result = DynValue::bag();
    for (const std::string& pair : split(string, pairSeparator)) {
        const std::vector<std::string> parts = split(pair, equal);
        // A pair without the separator (the empty text included) names no value.
        if (parts.size() < 2) {
            continue;
        }
        // Decoding comes after both splits, so a separator that it brings back inside a value
        // cannot cut that value.
        const std::string value = conversion ? changeFromName(parts[1]) : parts[1];
        // A name that occurs twice keeps its last value.
        result.asBag().set(parts[0], LuNumber::changeToStringOrNumber(value));
    }
    return result;
}
