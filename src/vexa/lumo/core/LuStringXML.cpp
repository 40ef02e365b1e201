// The XML-to-bag conversion of LuString: attributes under "param", a leaf's text under
// "contain", repeated child names numbered from 1.
#include "base/xml/LuXMLDocument.h"
#include "base/xml/XMLChildNames.h"
#include "vexa/lumo/core/LuMisc.h"
#include "vexa/lumo/core/LuString.h"

#include <string>

namespace {

constexpr std::string_view CLASS_NAME = "LuString";
// Bounds the recursion of fill as well as the depth of the result.
constexpr int MAX_DEPTH = LuString::MAX_XML_DEPTH;

// Only reports: the callers go on to store the entry under the reserved name.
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
    // A null conversion keeps the text unchanged; the overload below moves a text it owns instead
    // of copying it.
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
    // The attributes are walked twice, first to count them, so that the bag reserves its room
    // once.
    bag.reserve(count);
    for (LuXMLAttribute attribute = element.firstAttribute(); attribute;
         attribute = attribute.next()) {
        const std::string_view name = attribute.name();
        if (isReservedBagKey(name)) {
            warnReserved(name);
        }
        // The reader refuses an element that repeats an attribute: each name is new.
        bag.addAbsent(name, stored(attribute.value(), convertText));
    }
    return attributes;
}

// Fills `bag` from `element`; false when the nesting goes deeper than the limit.
bool fill(const LuXMLElement& element, PropertyBag& bag, int depth,
          LuString::TextConversion convertText) {
    if (element.hasAttributes()) {
        bag.set("param", attributesOf(element, convertText));
    }
    // All child names are counted before the first child is stored, because a name that repeats is
    // numbered from its first occurrence on.
    XMLChildNames names;
    std::size_t childCount = 0;
    for (LuXMLElement child = element.firstChild(); child; child = child.nextSibling()) {
        names.count(child.name());
        ++childCount;
    }
    bag.reserve(bag.size() + childCount);
    for (LuXMLElement child = element.firstChild(); child; child = child.nextSibling()) {
        // The child stands one level below: a leaf there is one level too many as well.
        if (depth >= MAX_DEPTH) {
            return false;
        }
        const std::string key = names.keyFor(child.name());
        if (isReservedBagKey(key)) {
            warnReserved(key);
        }
        DynValue childBag = DynValue::bag();
        // The child goes into its parent while still empty. Both DynValues share one PropertyBag,
        // so what is filled in below through childBag also shows in the parent, and siblings keep
        // their document order.
        bag.set(key, childBag);
        // An element without child nodes ends the recursion here: <a x="1">hi</a> becomes a bag
        // with "contain" holding hi and "param" holding x.
        if (LuString::getXMLLength(child) == 0) {
            childBag.asBag().reserve(child.hasAttributes() ? 2 : 1);
            childBag.asBag().set("contain", stored(child.text(), convertText));
            if (child.hasAttributes()) {
                childBag.asBag().set("param", attributesOf(child, convertText));
            }
        } else if (!fill(child, childBag.asBag(), depth + 1, convertText)) {
            // The failure passes up through every level, and changeXMLToObject then drops the
            // partly filled bag.
            return false;
        }
    }
    return true;
}

} // namespace

// Keeps all texts and attribute values as texts.
DynValue LuString::changeXMLToObject(const LuXMLElement& xml) {
    return changeXMLToObject(xml, nullptr);
}

// The root counts as level 1. Its own name does not appear in the result: its children become the
// keys of the returned bag. Nesting beyond the limit is reported and gives null, not a partial
// bag.
DynValue LuString::changeXMLToObject(const LuXMLElement& xml, TextConversion convertText) {
    DynValue bag = DynValue::bag();
    if (!fill(xml, bag.asBag(), 1, convertText)) {
        return reportXMLTooDeep();
    }
    return bag;
}

DynValue LuString::reportXMLTooDeep() {
    LuMisc::tError(CLASS_NAME, "changeXMLToObject",
                   "Le XML dépasse les " + std::to_string(MAX_DEPTH) +
                       " niveaux d'imbrication que la conversion accepte.");
    return DynValue::null();
}

// Takes a document that is already parsed, or a text that is parsed here. Any other value and a
// text that is not well formed are reported and give null.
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

// A leaf counts as 0, which is how fill tells an element to store as text from one to descend
// into.
int LuString::getXMLLength(const LuXMLElement& xml) {
    return xml.isLeaf() ? 0 : static_cast<int>(xml.numChildNodes());
}

// A text is parsed anew at each call. Unlike changeXMLToObject, a value that cannot be read as XML
// gives 0 without a report.
int LuString::getXMLLength(const DynValue& xml) {
    if (auto document = xml.as<LuXMLDocument>()) {
        return getXMLLength(document->root());
    }
    auto document = xml.isText() ? LuXMLDocument::parse(xml.textValue()) : nullptr;
    return document ? getXMLLength(document->root()) : 0;
}
