/*
 * Walks the document's node array by index, each element being a shared pointer to the document
 * plus a node number. The steps to a child or sibling go through elementFrom(), which passes over
 * text nodes, so loops over elements end at the first empty view. Apart from empty() and the bool
 * test, the methods use the document unchecked, so a view has to be tested before it is asked for
 * anything.
 */
#include "base/xml/LuXMLElement.h"

#include "base/xml/LuXMLDocument.h"
#include "base/xml/XMLSpace.h"

// Accepts NONE as the start, so callers can pass a link on without testing it.
LuXMLElement LuXMLElement::elementFrom(std::uint32_t node) const {
    const auto& nodes = document_->nodes_;
    while (node != LuXMLDocument::NONE && nodes[node].isText) {
        node = nodes[node].nextSibling;
    }
    return node == LuXMLDocument::NONE ? LuXMLElement() : LuXMLElement(document_, node);
}

std::string_view LuXMLElement::name() const {
    return document_->view(document_->nodes_[node_].content);
}

bool LuXMLElement::hasAttributes() const {
    return document_->nodes_[node_].attributeCount > 0;
}

bool LuXMLElement::hasAttribute(std::string_view attributeName) const {
    for (LuXMLAttribute attribute = firstAttribute(); attribute; attribute = attribute.next()) {
        if (attribute.name() == attributeName) {
            return true;
        }
    }
    return false;
}

// The result points into the document's buffer and must not outlive the document. An attribute
// with an empty value looks the same as an absent one; hasAttribute() tells them apart.
std::string_view LuXMLElement::attribute(std::string_view attributeName) const {
    for (LuXMLAttribute attribute = firstAttribute(); attribute; attribute = attribute.next()) {
        if (attribute.name() == attributeName) {
            return attribute.value();
        }
    }
    return {};
}

LuXMLAttribute LuXMLElement::firstAttribute() const {
    const auto& node = document_->nodes_[node_];
    return node.attributeCount == 0 ? LuXMLAttribute()
                                    : LuXMLAttribute(document_.get(), node.firstAttribute,
                                                     node.firstAttribute + node.attributeCount);
}

LuXMLElement LuXMLElement::firstChild() const {
    return elementFrom(document_->nodes_[node_].firstChild);
}

LuXMLElement LuXMLElement::nextSibling() const {
    return elementFrom(document_->nodes_[node_].nextSibling);
}

LuXMLElement LuXMLElement::child(std::string_view childName) const {
    for (LuXMLElement element = firstChild(); element; element = element.nextSibling()) {
        if (element.name() == childName) {
            return element;
        }
    }
    return {};
}

// Each entry holds its own share of the document, so the list stays usable after this element is
// gone.
std::vector<LuXMLElement> LuXMLElement::children() const {
    std::vector<LuXMLElement> result;
    for (LuXMLElement element = firstChild(); element; element = element.nextSibling()) {
        result.push_back(element);
    }
    return result;
}

bool LuXMLElement::isLeaf() const {
    return firstChild().empty();
}

// Counts over the raw links, so texts are included: an element holding x, a child b and y gives 3,
// while children() gives 1.
std::size_t LuXMLElement::numChildNodes() const {
    std::size_t count = 0;
    const auto& nodes = document_->nodes_;
    for (std::uint32_t node = nodes[node_].firstChild; node != LuXMLDocument::NONE;
         node = nodes[node].nextSibling) {
        ++count;
    }
    return count;
}

std::string LuXMLElement::text() const {
    const auto& nodes = document_->nodes_;
    const std::uint32_t first = nodes[node_].firstChild;
    if (first != LuXMLDocument::NONE && nodes[first].nextSibling == LuXMLDocument::NONE) {
        // One text, the usual leaf: trimmed in place, copied once.
        return std::string(trimmedOfXMLSpace(document_->view(nodes[first].content)));
    }
    std::string joined;
    for (std::uint32_t node = nodes[node_].firstChild; node != LuXMLDocument::NONE;
         node = nodes[node].nextSibling) {
        if (nodes[node].isText) {
            joined += document_->view(nodes[node].content);
        }
    }
    // Trimmed only after joining, so white space where pieces meet is kept: "x " and "y" around a
    // child element give "x y".
    return std::string(trimmedOfXMLSpace(joined));
}
