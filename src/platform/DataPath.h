#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Where a path the framework asks for lies on disk: under the data root, without its query
// part (cache-busting "?uniq=..." suffixes name the same file). An absolute path, or one that
// climbs out of the root with "..", has no place: the paths come from data files, and must
// not reach the rest of the disk.
std::optional<std::string> resolveDataPath(std::string_view dataRoot, std::string_view path);

// `path` without its query part ("?" and what follows).
std::string_view withoutQuery(std::string_view path);

} // namespace platform
