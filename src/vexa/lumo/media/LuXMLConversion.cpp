#include "vexa/lumo/media/LuXML.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view LIST_SEPARATOR = " , ";

bool isBlank(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            return false;
        }
    }
    return true;
}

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

} // namespace

DynValue LuXML::applyTranstype_conversion(std::string_view text) {
    if (isMarkup(text)) {
        return replaceBrackets(text);
    }
    if (!text.empty() && text.front() == '#') {
        if (text.size() == 1) {
            return DynValue::null();
        }
        const std::string_view rest = text.substr(1);
        return std::string(rest.substr(0, rest.find('#')));
    }
    if (text.find(LIST_SEPARATOR) != std::string_view::npos) {
        List pieces;
        std::size_t start = 0;
        for (std::size_t found = text.find(LIST_SEPARATOR); found != std::string_view::npos;
             found = text.find(LIST_SEPARATOR, start)) {
            pieces.push_back(applyTranstype_conversion(text.substr(start, found - start)));
            start = found + LIST_SEPARATOR.size();
        }
        pieces.push_back(applyTranstype_conversion(text.substr(start)));
        return DynValue::list(std::move(pieces));
    }
    const double number = textToNumber(text);
    if (number == number) {
        return number;
    }
    return std::string(text);
}

DynValue LuXML::applyTranstype(const DynValue& bag) {
    if (!bag.isBag()) {
        return bag;
    }
    // Walked without recursion, each bag once, so that deep or shared bags are safe.
    std::vector<PropertyBag*> pending{&bag.asBag()};
    std::unordered_set<PropertyBag*> visited{&bag.asBag()};
    while (!pending.empty()) {
        PropertyBag* current = pending.back();
        pending.pop_back();
        for (auto& [key, value] : *current) {
            if (value.isBag()) {
                if (visited.insert(&value.asBag()).second) {
                    pending.push_back(&value.asBag());
                }
            } else if (value.isText()) {
                value = applyTranstype_conversion(value.textValue());
            } else if (isConvertible(value)) {
                value = applyTranstype_conversion(value.text());
            }
        }
    }
    return bag;
}

DynValue LuXML::applySmooth(const DynValue& bag) {
    if (!bag.isBag()) {
        return DynValue::bag();
    }
    // Each source bag gives one result bag, built without recursion; a bag met again (shared
    // or cyclic) gives the same result.
    std::unordered_map<const PropertyBag*, BagRef> results;
    std::vector<std::pair<const PropertyBag*, BagRef>> pending;
    auto resultFor = [&](const PropertyBag& source) {
        auto [found, added] = results.try_emplace(&source);
        if (added) {
            found->second = std::make_shared<PropertyBag>();
            pending.emplace_back(&source, found->second);
        }
        return found->second;
    };
    const BagRef top = resultFor(bag.asBag());
    while (!pending.empty()) {
        auto [source, result] = pending.back();
        pending.pop_back();
        for (const auto& [key, value] : *source) {
            if (!value.truthy() || key == "param") {
                continue;
            }
            if (key == "contain" && isBlank(value.text())) {
                continue;
            }
            result->set(key, value.isBag() ? DynValue(resultFor(value.asBag())) : value);
        }
        const DynValue& attributes = source->get("param");
        if (attributes.isBag()) {
            for (const auto& [key, value] : attributes.asBag()) {
                if (!value.isNullish()) {
                    result->set(key, value);
                }
            }
        }
    }
    return top;
}
