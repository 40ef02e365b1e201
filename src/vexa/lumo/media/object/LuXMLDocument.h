#pragma once

#include "vexa/lumo/core/object/FrameworkObject.h"
#include "vexa/lumo/media/object/LuXMLElement.h"

#include <memory>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
}

// A parsed XML 1.0 document as it travels between the loaders: the declaration, comments,
// processing instructions and the document type are skipped, entities and character
// references are decoded (no entity of a document type is ever expanded), attribute values
// are normalised, and texts made only of white space are dropped.
class LuXMLDocument : public FrameworkObject {
public:
    // The document of `text`, or null when the text is not one well-formed document.
    static std::shared_ptr<LuXMLDocument> parse(std::string_view text);

    ~LuXMLDocument() override;

    // Kinds tell an XML value apart from other objects by the name of a text.
    std::string_view kindName() const override { return "String"; }

    LuXMLElement root() const;
    // The document written out again as XML text (readers that parse text themselves).
    std::string toText() const;
    // The XML text a value stands for: a text as it is, a document written out, the empty
    // text for anything else.
    static std::string textOf(const DynValue& value);

private:
    struct Token {};

public:
    explicit LuXMLDocument(Token);

private:
    std::unique_ptr<pugi::xml_document> tree_;
};
