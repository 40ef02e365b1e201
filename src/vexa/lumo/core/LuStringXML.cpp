// The XML-to-bag conversion of LuString: attributes under "param", a leaf's text under
// "contain", repeated child names numbered from 1.
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuString.h"
#include "vexa/lumo/media/object/LuXMLDocument.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::string_view CLASS_NAME = "LuString";
// Data files nest a few levels; the limit keeps hostile files off the C++ stack.
constexpr int MAX_DEPTH = 256;

bool isReserved(std::string_view name) {
    return name == "param" || name == "contain";
}

void warnReserved(std::string_view name) {
    const std::string term(name);
    LuMisc::tError(
        CLASS_NAME, CLASS_NAME,
        DynValue::list({"Attention ! Le terme « " + term + " » a été détecté dans le xml.",
                        "Ce terme est déjà utilisé pour la conversion, il est largement recommandé "
                        "de ne pas le ",
                        "laisser dans le fichier xml."}));
}

// A text as the bag stores it: as it is, or converted.
DynValue stored(std::string_view text, LuString::TextConversion convertText) {
    return convertText ? convertText(text) : DynValue(text);
}
DynValue stored(std::string text, LuString::TextConversion convertText) {
    return convertText ? convertText(text) : DynValue(std::move(text));
}

DynValue attributesOf(const LuXMLElement& element, LuString::TextConversion convertText) {
    DynValue attributes = DynValue::bag();
    PropertyBag& bag = attributes.asBag();
    std::size_t count = 0;
    for (LuXMLAttribute attribute = element.firstAttribute(); attribute;
         attribute = attribute.next()) {
        ++count;
    }
    bag.reserve(count);
    for (LuXMLAttribute attribute = element.firstAttribute(); attribute;
         attribute = attribute.next()) {
        const std::string_view name = attribute.name();
        if (isReserved(name)) {
            warnReserved(name);
        }
        // The reader refuses an element that repeats an attribute: each name is new.
        bag.addAbsent(name, stored(attribute.value(), convertText));
    }
    return attributes;
}

// How often each child name occurs among an element's children, and how many of them the
// walk has met so far. Most elements have a few distinct names, searched in turn; past that
// many, a hash map takes over, so that any number of distinct names stays fast.
class ChildNames {
public:
    struct Count {
        int total = 0;
        int met = 0;
    };

    Count& operator[](std::string_view name) {
        if (many_.empty()) {
            for (auto& [known, count] : few_) {
                if (known == name) {
                    return count;
                }
            }
            if (few_.size() < FEW) {
                return few_.emplace_back(name, Count{}).second;
            }
            many_.insert(few_.begin(), few_.end());
        }
        return many_[name];
    }

private:
    static constexpr std::size_t FEW = 16;
    std::vector<std::pair<std::string_view, Count>> few_;
    std::unordered_map<std::string_view, Count> many_;
};

// Fills `bag` from `element`; false when the nesting goes deeper than the limit.
bool fill(const LuXMLElement& element, PropertyBag& bag, int depth,
          LuString::TextConversion convertText) {
    if (element.hasAttributes()) {
        bag.set("param", attributesOf(element, convertText));
    }
    ChildNames names;
    std::size_t childCount = 0;
    for (LuXMLElement child = element.firstChild(); child; child = child.nextSibling()) {
        ++names[child.name()].total;
        ++childCount;
    }
    bag.reserve(bag.size() + childCount);
    for (LuXMLElement child = element.firstChild(); child; child = child.nextSibling()) {
        std::string key(child.name());
        ChildNames::Count& count = names[child.name()];
        if (count.total > 1) {
            key += std::to_string(++count.met);
        }
        if (isReserved(key)) {
            warnReserved(key);
        }
        DynValue childBag = DynValue::bag();
        bag.set(key, childBag);
        if (LuString::getXMLLength(child) == 0) {
            childBag.asBag().reserve(child.hasAttributes() ? 2 : 1);
            childBag.asBag().set("contain", stored(child.text(), convertText));
            if (child.hasAttributes()) {
                childBag.asBag().set("param", attributesOf(child, convertText));
            }
        } else if (depth >= MAX_DEPTH || !fill(child, childBag.asBag(), depth + 1, convertText)) {
            return false;
        }
    }
    return true;
}

} // namespace

DynValue LuString::changeXMLToObject(const LuXMLElement& xml) {
    return changeXMLToObject(xml, nullptr);
}

DynValue LuString::changeXMLToObject(const LuXMLElement& xml, TextConversion convertText) {
    DynValue bag = DynValue::bag();
    if (!fill(xml, bag.asBag(), 1, convertText)) {
        LuMisc::tError(CLASS_NAME, "changeXMLToObject",
                       "Le XML dépasse les " + std::to_string(MAX_DEPTH) +
                           " niveaux d'imbrication que la conversion accepte.");
        return DynValue::null();
    }
    return bag;
}

DynValue LuString::changeXMLToObject(const DynValue& xml) {
    if (auto document = xml.as<LuXMLDocument>()) {
        return changeXMLToObject(document->root());
    }
    if (!xml.isText()) {
        LuMisc::tError(CLASS_NAME, "changeXMLToObject",
                       "La valeur « " + xml.text() + " » n'est ni un texte ni un document XML.");
        return DynValue::null();
    }
    auto document = LuXMLDocument::parse(xml.textValue());
    if (!document) {
        LuMisc::tError(CLASS_NAME, "changeXMLToObject",
                       "Le texte fourni n'est pas un XML bien formé.");
        return DynValue::null();
    }
    return changeXMLToObject(document->root());
}

int LuString::getXMLLength(const LuXMLElement& xml) {
    return xml.isLeaf() ? 0 : static_cast<int>(xml.numChildNodes());
}

int LuString::getXMLLength(const DynValue& xml) {
    if (auto document = xml.as<LuXMLDocument>()) {
        return getXMLLength(document->root());
    }
    auto document = xml.isText() ? LuXMLDocument::parse(xml.textValue()) : nullptr;
    return document ? getXMLLength(document->root()) : 0;
}
