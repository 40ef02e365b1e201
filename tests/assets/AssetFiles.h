#pragma once

#include "vexa/lumo/core/object/DynValue.h"

#include <filesystem>
#include <ostream>
#include <pugixml.hpp>
#include <string>
#include <vector>

// Reads the data files under assets/ for the tests of the data set: their structure as
// written (elements and attribute texts, through pugixml), and the bags their loaders receive
// (through the framework's own XML conversion).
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

    // Root element of a data file, read once; an empty node (and a test failure) when the
    // file is missing or not well-formed.
    static pugi::xml_node root(const std::string& relative);

    static std::string text(const std::string& relative);

    // The bag that LuXML hands to a loader asking for these conversions; undefined (and a test
    // failure) when the file does not convert. Needs an installed runtime for its reports.
    static DynValue converted(const std::string& relative, const dyn::List& conversions);

    // Every file named by the data files, in the order the data files name them.
    static std::vector<NamedFile> namedFiles();
};
