#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Something that stands at a path but is no regular file, and the reason a read gives for it.
struct NonFile {
    std::string name;
    std::string reason;
};

// Makes in `folder` one of each: a folder, a pipe no one writes to, links to the devices
// /dev/zero (endless) and /dev/null (empty). Each is named by its `name` in `folder`.
std::vector<NonFile> makeNonFiles(const std::filesystem::path& folder);
