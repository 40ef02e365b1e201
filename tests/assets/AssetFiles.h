#pragma once

#include "base/object/DynValue.h"
#include "base/xml/LuXMLElement.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Reads the data files under assets/ for the tests of the data set: their structure as
// written (elements and attribute texts, through the document view of the framework's XML
// reader, before any conversion), and the bags their loaders receive (through the conversion).
class AssetFiles {
public:
    // A file that a data file names, with the data root prefix its loader puts in front.
    struct NamedFile {
        std::string path;
        std::string namedBy;
        bool isMedia; // picture, font or sound: made by the asset tools, may not exist yet

        friend void PrintTo(const NamedFile& file, std::ostream* out) { *out << file.path; }
    };

    static std::filesystem::path path(const std::string& relative);
    static bool exists(const std::string& relative);

    // Root element of a data file, read once; an empty element (and a test failure) when the
    // file is missing or not well-formed.
    static LuXMLElement root(const std::string& relative);
    // The integer an attribute's text is written as, `absent` when the element has no such
    // attribute; a test failure when the text is no integer.
    static long integer(const LuXMLElement& element, std::string_view attribute, long absent = 0);

    static std::string text(const std::string& relative);

    // The bag that LuXML hands to a loader asking for these conversions; undefined (and a test
    // failure) when the file does not convert. Needs an installed runtime for its reports.
    static DynValue converted(const std::string& relative, const dyn::List& conversions);

    // A UTF-8 text as wide characters (one per code point where wchar_t holds any), and
    // back: the word-list tests count and compare characters.
    static std::wstring wide(std::string_view text);
    static std::string utf8(std::wstring_view text);

    // Every file named by the data files, in the order the data files name them.
    static std::vector<NamedFile> namedFiles();
};
