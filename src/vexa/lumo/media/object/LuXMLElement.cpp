/*
 * Reads a pugixml tree through light handles: an element keeps a raw node pointer beside
 * document_, and each query wraps that pointer in a pugi::xml_node again. Navigation steps over
 * whatever is not an element, and at() turns the end of a sibling chain into an empty element,
 * which is what stops the loops of child() and children(). Names and attribute values come back as
 * views of pugixml's own characters, while text() builds a new string.
 */
#include "vexa/lumo/media/object/LuXMLElement.h"

#include <pugixml.hpp>

namespace {

// pugixml answers queries on a null node with null or empty results, so the callers need no check
// of their own.
pugi::xml_node nodeOf(pugi::xml_node_struct* node) {
    return pugi::xml_node(node);
}

bool isText(const pugi::xml_node& node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// Tests `node` itself first, so callers pass the first candidate and not the node before it. A
// null node comes back null.
pugi::xml_node nextElement(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) {
        node = node.next_sibling();
    }
    return node;
}

bool isXMLSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

LuXMLElement LuXMLElement::at(pugi::xml_node_struct* node) const {
    return node ? LuXMLElement(document_, node) : LuXMLElement();
}

std::string_view LuXMLElement::name() const {
    return nodeOf(node_).name();
}

bool LuXMLElement::hasAttributes() const {
    return bool(nodeOf(node_).first_attribute());
}

bool LuXMLElement::hasAttribute(std::string_view attributeName) const {
    for (pugi::xml_attribute attribute : nodeOf(node_).attributes()) {
        if (attributeName == attribute.name()) {
            return true;
        }
    }
    return false;
}

// A missing attribute and one written with an empty value both give an empty view; hasAttribute()
// tells them apart.
std::string_view LuXMLElement::attribute(std::string_view attributeName) const {
    for (pugi::xml_attribute attribute : nodeOf(node_).attributes()) {
        if (attributeName == attribute.name()) {
            return attribute.value();
        }
    }
    return {};
}

LuXMLAttribute LuXMLElement::firstAttribute() const {
    return LuXMLAttribute(nodeOf(node_).first_attribute().internal_object());
}

LuXMLElement LuXMLElement::firstChild() const {
    return at(nextElement(nodeOf(node_).first_child()).internal_object());
}

LuXMLElement LuXMLElement::nextSibling() const {
    return at(nextElement(nodeOf(node_).next_sibling()).internal_object());
}

LuXMLElement LuXMLElement::child(std::string_view childName) const {
    for (LuXMLElement element = firstChild(); element; element = element.nextSibling()) {
        if (element.name() == childName) {
            return element;
        }
    }
    return {};
}

std::vector<LuXMLElement> LuXMLElement::children() const {
    std::vector<LuXMLElement> result;
    for (LuXMLElement element = firstChild(); element; element = element.nextSibling()) {
        result.push_back(element);
    }
    return result;
}

// Text does not count as a child here: an element holding only text is a leaf, although
// numChildNodes() counts that text.
bool LuXMLElement::isLeaf() const {
    return !nextElement(nodeOf(node_).first_child());
}

std::size_t LuXMLElement::numChildNodes() const {
    std::size_t count = 0;
    for (pugi::xml_node node : nodeOf(node_).children()) {
        if (node.type() == pugi::node_element || isText(node)) {
            ++count;
        }
    }
    return count;
}

// Joins the element's direct text and CDATA nodes in document order, then trims the ends; text
// inside child elements is left out.
std::string LuXMLElement::text() const {
    std::string joined;
    for (pugi::xml_node node : nodeOf(node_).children()) {
        if (isText(node)) {
            joined += node.value();
        }
    }
    std::size_t begin = 0;
    while (begin < joined.size() && isXMLSpace(joined[begin])) {
        ++begin;
    }
    std::size_t end = joined.size();
    while (end > begin && isXMLSpace(joined[end - 1])) {
        --end;
    }
    // The tail goes first because `end` is an index into the untrimmed string. For " ab ", begin
    // is 1 and end is 3: cutting at 3 and then dropping one character leaves "ab".
    joined.erase(end);
    joined.erase(0, begin);
    return joined;
}
