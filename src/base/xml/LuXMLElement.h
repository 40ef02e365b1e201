#pragma once

#include "base/xml/LuXMLAttribute.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LuXMLDocument;

// A read-only view of one element of a parsed document. It keeps the document alive, so it
// can be held after the document value is gone. An empty view stands for "no such element".
class LuXMLElement {
public:
    LuXMLElement() = default;

    bool empty() const { return document_ == nullptr; }
    explicit operator bool() const { return !empty(); }

    std::string_view name() const;

    bool hasAttributes() const;
    bool hasAttribute(std::string_view attributeName) const;
    // The attribute's value, the empty text when it is absent.
    std::string_view attribute(std::string_view attributeName) const;
    // The first attribute in document order; each one leads to the next.
    LuXMLAttribute firstAttribute() const;

    // Child elements, in document order.
    LuXMLElement firstChild() const;
    LuXMLElement nextSibling() const;
    // The first child element named `childName`, empty when there is none.
    LuXMLElement child(std::string_view childName) const;
    std::vector<LuXMLElement> children() const;

    // True when the element has no child elements (empty, or text only).
    bool isLeaf() const;
    // Child nodes of any kind the reader keeps: elements and texts.
    std::size_t numChildNodes() const;
    // The element's own text, its text pieces joined and trimmed of white space at both ends.
    std::string text() const;

private:
    friend class LuXMLDocument;
    LuXMLElement(std::shared_ptr<const LuXMLDocument> document, std::uint32_t node)
        : document_(std::move(document)), node_(node) {}
    // The element at `node` or after it among its siblings; empty when there is none.
    LuXMLElement elementFrom(std::uint32_t node) const;

    std::shared_ptr<const LuXMLDocument> document_;
    std::uint32_t node_ = 0;
};
