#pragma once

#include <filesystem>
#include <ostream>
#include <pugixml.hpp>
#include <string>
#include <vector>

// Reads the data files under assets/ for the tests of the data set.
//
// The files are read with pugixml's default parse, which normalises attribute values as the
// loaders will see them (each line break and tab becomes one space). Once the framework's own
// XML conversion exists, these readings go through it instead.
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

    // An attribute holding a list: its text split at every " , ", pieces kept as they are.
    static std::vector<std::wstring> entries(pugi::xml_node element, const char* attribute);

    // Every file named by the data files, in the order the data files name them.
    static std::vector<NamedFile> namedFiles();
};
