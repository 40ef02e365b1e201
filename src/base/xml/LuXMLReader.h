#pragma once

#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

// Runs Expat over one XML 1.0 text (UTF-8 or UTF-16, well-formedness checked, attribute values
// normalised, internal entities expanded within the parser's guard against expansion attacks)
// and hands its events to a handler. The declaration, comments, processing instructions and the
// document type give no event of their own: they only end the text run before them.
class LuXMLReader {
public:
    class Handler {
    public:
        // `attributes` holds name and value in turn, ending with a null pointer. False ends the
        // reading there, without success.
        virtual bool startElement(const char* name, const char** attributes) = 0;
        virtual void endElement() = 0;
        // A piece of character data; consecutive pieces form one run of text.
        virtual void characters(std::string_view text) = 0;
        // Ends the run of text being read (a comment, an instruction, a section bound).
        virtual void endRun() = 0;

    protected:
        ~Handler() = default;
    };

    // Positions in the readers' trees are 32 bits wide, and the parser takes an int length:
    // longer texts are refused.
    static constexpr std::size_t MAX_TEXT_SIZE = INT_MAX / 2;

    // Reads `text` into `handler`; false when the text is not one well-formed document, or
    // when the handler stopped the reading. Then `problem`, when given,
    // receives the parser's account of the first fault and its line.
    static bool read(std::string_view text, Handler& handler, std::string* problem = nullptr);
};
