#pragma once

#include "base/object/FrameworkObject.h"
#include "base/xml/LuXMLElement.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A parsed XML 1.0 document as it travels between the loaders, read by Expat (UTF-8 or UTF-16,
// well-formedness checked, attribute values normalised, internal entities expanded within the
// parser's guard against expansion attacks). The declaration, comments, processing
// instructions and the document type are skipped, and texts made only of white space are
// dropped. The tree is read-only: its names and texts sit in one buffer.
class LuXMLDocument : public FrameworkObject {
public:
    // The document of `text`, or null when the text is not one well-formed document; then
    // `problem`, when given, receives the parser's account of the first fault and its line.
    static std::shared_ptr<LuXMLDocument> parse(std::string_view text,
                                                std::string* problem = nullptr);

    // Kinds tell an XML value apart from other objects by the name of a text.
    std::string_view kindName() const override { return "String"; }

    LuXMLElement root() const;
    // The number of levels of elements, the root's included.
    std::size_t depth() const { return depth_; }
    // Whether some element or attribute is named `name`.
    bool usesName(std::string_view name) const;
    // The document written out again as XML text (readers that parse text themselves).
    std::string toText() const;
    // The XML text a value stands for: a text as it is, a document written out, the empty
    // text for anything else.
    static std::string textOf(const DynValue& value);

private:
    friend class LuXMLElement;
    friend class LuXMLAttribute;
    // Fills the tree from the parser's events.
    struct Builder;

    static constexpr std::uint32_t NONE = UINT32_MAX;

    // A piece of the text buffer.
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    struct Attribute {
        Span name;
        Span value;
    };
    // An element (with its name) or a text (with its characters).
    struct Node {
        Span content;
        std::uint32_t firstAttribute = 0;
        std::uint32_t attributeCount = 0;
        std::uint32_t firstChild = NONE;
        std::uint32_t lastChild = NONE;
        std::uint32_t nextSibling = NONE;
        bool isText = false;
    };

    std::string_view view(Span span) const { return {buffer_.data() + span.offset, span.length}; }

    std::string buffer_;
    std::vector<Node> nodes_;
    std::vector<Attribute> attributes_;
    std::size_t depth_ = 0;
};
