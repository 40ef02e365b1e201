#include "vexa/lumo/core/LuMisc.h"
#include "base/object/NumberText.h"
#include "vexa/lumo/media/LuXML.h"
#include "base/xml/XMLSpace.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view LIST_SEPARATOR = " , ";

std::string replaceBrackets(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c == '[') {
            c = '<';
        } else if (c == ']') {
            c = '>';
        }
    }
    return result;
}

// Values the walk converts through their text form; absent values, functions and objects
// are no data of a file and stay as they are.
bool isConvertible(const DynValue& value) {
    return value.isText() || value.isNumber() || value.isBoolean() || value.isList();
}

// Markup has an opening bracket and a closing tag ("[/b]") or a self-closing one ("[br/]").
bool isMarkup(std::string_view text) {
    return text.find('[') != std::string_view::npos &&
           (text.find("[/") != std::string_view::npos || text.find("/]") != std::string_view::npos);
}

// The conversion of one text, or none when the text stays as it is.
// False when the first character already rules a number out: a number begins with a digit,
// a sign, a point or "Infinity", possibly behind blanks (ASCII ones, or Unicode ones, whose
// first byte is at least 0xC2). The empty text reads as 0.
bool mayReadAsNumber(std::string_view text) {
    if (text.empty()) {
        return true;
    }
    const auto first = static_cast<unsigned char>(text.front());
    return (first >= '0' && first <= '9') || first == '+' || first == '-' || first == '.' ||
           first == 'I' || first == ' ' || (first >= '\t' && first <= '\r') || first >= 0xC2;
}

// The rules after markup and list: the escape, then a number; none when the text stays.
std::optional<DynValue> convertedPlainText(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        if (text.size() == 1) {
            return DynValue::null();
        }
        const std::string_view rest = text.substr(1);
        return std::string(rest.substr(0, rest.find('#')));
    }
    if (!mayReadAsNumber(text)) {
        return std::nullopt;
    }
    const double number = textToNumber(text);
    if (number == number) {
        return number;
    }
    return std::nullopt;
}

// The list of the pieces between the separators, the first of which is at `separator`. A piece
// holds no separator, and no markup since the whole text holds none: only the plain rules apply.
DynValue listOf(std::string_view text, std::size_t separator) {
    std::size_t count = 1;
    for (std::size_t found = separator; found != std::string_view::npos;
         found = text.find(LIST_SEPARATOR, found + LIST_SEPARATOR.size())) {
        ++count;
    }
    dyn::List pieces;
    pieces.reserve(count);
    auto addPiece = [&pieces](std::string_view piece) {
        std::optional<DynValue> converted = convertedPlainText(piece);
        pieces.push_back(converted ? std::move(*converted) : DynValue(piece));
    };
    std::size_t start = 0;
    for (std::size_t found = separator; found != std::string_view::npos;
         found = text.find(LIST_SEPARATOR, start)) {
        addPiece(text.substr(start, found - start));
        start = found + LIST_SEPARATOR.size();
    }
    addPiece(text.substr(start));
    return DynValue::list(std::move(pieces));
}

std::optional<DynValue> convertedText(std::string_view text) {
    if (isMarkup(text)) {
        return replaceBrackets(text);
    }
    // The escape wins over the list.
    if (text.empty() || text.front() != '#') {
        if (const std::size_t separator = text.find(LIST_SEPARATOR);
            separator != std::string_view::npos) {
            return listOf(text, separator);
        }
    }
    return convertedPlainText(text);
}

} // namespace

DynValue LuXML::applyTranstype_conversion(std::string_view text) {
    std::optional<DynValue> converted = convertedText(text);
    return converted ? std::move(*converted) : DynValue(text);
}

bool LuXML::transtypeBag(PropertyBag& bag, int depth) {
    bool whole = true;
    for (auto& [key, value] : bag) {
        if (value.isBag()) {
            whole = depth < MAX_DEPTH && transtypeBag(value.asBag(), depth + 1) && whole;
        } else if (value.isText()) {
            if (std::optional<DynValue> converted = convertedText(value.textValue())) {
                value = std::move(*converted);
            }
        } else if (isConvertible(value)) {
            value = applyTranstype_conversion(value.text());
        }
    }
    return whole;
}

DynValue LuXML::applyTranstype(const DynValue& bag) {
    if (bag.isBag() && !transtypeBag(bag.asBag(), 1)) {
        reportTooDeep("applyTranstype");
    }
    return bag;
}

bool LuXML::smoothBag(PropertyBag& source, bool owned, DynValue& result, int depth) {
    // Taken only from bags that nothing else holds: the walk may then move their content.
    auto take = [owned](DynValue& value) { return owned ? std::move(value) : value; };
    // The entries first, in their order, then the attributes, which win over an entry of the
    // same name where that entry stands: the order a bag read straight from the text has.
    result = DynValue::bag();
    PropertyBag& entries = result.asBag();
    bool whole = true;
    for (auto& [key, value] : source) {
        if (!value.truthy() || key == "param" || (key == "contain" && isXMLBlank(value.text()))) {
            continue;
        }
        if (!value.isBag()) {
            entries.set(key, take(value));
        } else if (depth == MAX_DEPTH) {
            whole = false;
        } else {
            DynValue smoothed;
            const bool childOwned = owned && value.bagRef().use_count() == 1;
            whole = smoothBag(value.asBag(), childOwned, smoothed, depth + 1) && whole;
            entries.set(key, std::move(smoothed));
        }
    }
    const DynValue& attributes = source.get("param");
    if (!attributes.isBag()) {
        return whole;
    }
    // The usual leaf is made of attributes only: their own bag is the element's when nothing
    // else holds it.
    if (entries.empty() && owned && attributes.bagRef().use_count() == 1) {
        result = attributes;
        PropertyBag& own = result.asBag();
        std::vector<std::string> absent;
        for (const auto& [key, value] : own) {
            if (value.isNullish()) {
                absent.push_back(key);
            }
        }
        for (const std::string& key : absent) {
            own.remove(key);
        }
        return whole;
    }
    for (const auto& [key, value] : attributes.asBag()) {
        if (!value.isNullish()) {
            entries.set(key, value);
        }
    }
    return whole;
}

DynValue LuXML::applySmooth(const DynValue& bag) {
    return smoothed(bag, false);
}

DynValue LuXML::applySmoothTaking(DynValue bag) {
    const bool owned = bag.isBag() && bag.bagRef().use_count() == 1;
    return smoothed(bag, owned);
}

DynValue LuXML::smoothed(const DynValue& bag, bool owned) {
    if (!bag.isBag()) {
        return DynValue::bag();
    }
    DynValue result;
    if (!smoothBag(bag.asBag(), owned, result, 1)) {
        reportTooDeep("applySmooth");
    }
    return result;
}

void LuXML::reportTooDeep(std::string_view textFunction) {
    LuMisc::tError("LuXML", textFunction,
                   "Le sac dépasse " + std::to_string(MAX_DEPTH) +
                       " niveaux d'imbrication : les niveaux plus profonds sont laissés de côté.");
}
