#pragma once

#include "base/object/DynValue.h"
#include "vexa/lumo/core/LuString.h"

#include <string>
#include <string_view>

// Builds the bag of an XML text straight from the reader's events, with no document in
// between: the bag LuString::changeXMLToObject makes of the text's document, each text
// converted as it is stored and, when asked, "Smooth" made as each element ends. Files that
// need the document walk's reports (reserved names) are left to it; nesting beyond the limit
// ends the reading there.
class LuXMLBagReader {
public:
    enum class Outcome {
        Bag,           // `bag` holds the bag
        NotXML,        // the text is not one well-formed document
        NeedsDocument, // read the document and convert it instead
        TooDeep,       // nested deeper than the conversion accepts: read no further
    };
    struct Result {
        Outcome outcome;
        DynValue bag;
    };

    // `convertText` may be null (texts stored as they are). For a text that is no XML,
    // `problem`, when given, receives the parser's account of the fault and its line.
    static Result read(std::string_view text, LuString::TextConversion convertText, bool smooth,
                       std::string* problem = nullptr);
};
